#include "device/ListMemory.h"

#include "scpi/Mnemonic.h"
#include "scpi/ScpiError.h"

#include <algorithm>
#include <cmath>

namespace k2260sim {

namespace {

using namespace scpi_error;

// The highest voltage a point may hold: the output's peak into an open circuit.
constexpr double kMaxPointVolts = 10.24;

ListResult Error(int code, std::string detail = {}) {
    return {code, std::move(detail)};
}

template <typename T>
std::string Catalog(const std::vector<T>& items) {
    std::string text;
    for (const T& item : items) {
        if (!text.empty()) {
            text += ',';
        }
        text += item.name;
    }
    return text;
}

// Works on const and mutable lists alike.
template <typename Items>
auto FindByName(Items& items, std::string_view name) -> decltype(&items.front()) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

// A count or size that must be a whole number within limits; rounds as SCPI does.
bool WholeNumberIn(double value, double min, double max, size_t& out) {
    const double rounded = std::round(value);
    if (!(rounded >= min && rounded <= max)) {
        return false;
    }
    out = static_cast<size_t>(rounded);
    return true;
}

} // namespace

ListMemory::Segment* ListMemory::FindSegment(std::string_view name) {
    return FindByName(segments_, name);
}
const ListMemory::Segment* ListMemory::FindSegment(std::string_view name) const {
    return FindByName(segments_, name);
}
ListMemory::Sequence* ListMemory::FindSequence(std::string_view name) {
    return FindByName(sequences_, name);
}
const ListMemory::Sequence* ListMemory::FindSequence(std::string_view name) const {
    return FindByName(sequences_, name);
}

ListResult ListMemory::SelectSegment(std::string_view name) {
    const std::string upper = ToUpper(name);
    if (FindSequence(upper) != nullptr) {
        return Error(kIllegalParameterValue, "name used by a sequence");
    }
    if (FindSegment(upper) == nullptr) {
        if (segments_.size() >= kMaxNames) {
            return Error(kOutOfMemory, "segment memory full");
        }
        segments_.push_back({upper, 0, {}});
    }
    selectedSegment_ = upper;
    return {};
}

ListResult ListMemory::DefineSegment(double points) {
    Segment* segment = FindSegment(selectedSegment_);
    if (segment == nullptr) {
        return Error(kSettingsConflict, "no segment selected");
    }
    size_t size = 0;
    if (!WholeNumberIn(points, kMinSegmentPoints, kMaxSegmentPoints, size)) {
        return Error(kDataOutOfRange);
    }
    segment->definedSize = size;
    segment->points.clear();
    return {};
}

ListResult ListMemory::SetSegmentVoltages(std::vector<double> volts) {
    Segment* segment = FindSegment(selectedSegment_);
    if (segment == nullptr) {
        return Error(kSettingsConflict, "no segment selected");
    }
    if (segment->definedSize != 0 && volts.size() != segment->definedSize) {
        return Error(kSettingsConflict, "point count differs from the defined size");
    }
    if (volts.size() < kMinSegmentPoints || volts.size() > kMaxSegmentPoints) {
        return Error(kDataOutOfRange, "segment needs 4 to 262144 points");
    }
    for (double v : volts) {
        if (std::fabs(v) > kMaxPointVolts) {
            return Error(kDataOutOfRange);
        }
    }
    segment->definedSize = volts.size();
    segment->points = std::move(volts);
    return {};
}

bool ListMemory::SegmentInUse(std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const Sequence& sequence) {
        return std::find(sequence.segments.begin(), sequence.segments.end(), name) !=
               sequence.segments.end();
    });
}

ListResult ListMemory::DeleteSelectedSegment() {
    if (FindSegment(selectedSegment_) == nullptr) {
        return Error(kSettingsConflict, "no segment selected");
    }
    if (SegmentInUse(selectedSegment_)) {
        return Error(kSettingsConflict, "segment used by a sequence");
    }
    std::erase_if(segments_, [&](const Segment& s) { return s.name == selectedSegment_; });
    selectedSegment_.clear();
    return {};
}

ListResult ListMemory::DeleteAllSegments(bool running) {
    if (running) {
        return Error(kSettingsConflict, "generator is running");
    }
    if (!sequences_.empty()) {
        return Error(kSettingsConflict, "segments used by sequences");
    }
    segments_.clear();
    selectedSegment_.clear();
    return {};
}

std::string ListMemory::SegmentCatalog() const {
    return Catalog(segments_);
}

const std::vector<double>* ListMemory::SelectedSegmentPoints() const {
    const Segment* segment = FindSegment(selectedSegment_);
    return segment == nullptr ? nullptr : &segment->points;
}

size_t ListMemory::SelectedSegmentSize() const {
    const Segment* segment = FindSegment(selectedSegment_);
    return segment == nullptr ? 0 : segment->definedSize;
}

ListResult ListMemory::SelectSequence(std::string_view name) {
    const std::string upper = ToUpper(name);
    if (FindSegment(upper) != nullptr) {
        return Error(kIllegalParameterValue, "name used by a segment");
    }
    if (FindSequence(upper) == nullptr) {
        if (sequences_.size() >= kMaxNames) {
            return Error(kOutOfMemory, "sequence memory full");
        }
        sequences_.push_back({upper, 0, {}, {}});
    }
    selectedSequence_ = upper;
    return {};
}

ListResult ListMemory::DefineSequence(double entries) {
    Sequence* sequence = FindSequence(selectedSequence_);
    if (sequence == nullptr) {
        return Error(kSettingsConflict, "no sequence selected");
    }
    size_t size = 0;
    if (!WholeNumberIn(entries, 1, kMaxSequenceEntries, size)) {
        return Error(kDataOutOfRange);
    }
    sequence->definedSize = size;
    sequence->segments.clear();
    sequence->dwellCounts.clear();
    return {};
}

ListResult ListMemory::SetSequenceSegments(std::vector<std::string> names) {
    Sequence* sequence = FindSequence(selectedSequence_);
    if (sequence == nullptr) {
        return Error(kSettingsConflict, "no sequence selected");
    }
    if (sequence->definedSize != 0 && names.size() != sequence->definedSize) {
        return Error(kSettingsConflict, "entry count differs from the defined size");
    }
    if (names.empty() || names.size() > kMaxSequenceEntries) {
        return Error(kDataOutOfRange);
    }
    for (std::string& name : names) {
        name = ToUpper(name);
        const Segment* segment = FindSegment(name);
        if (segment == nullptr || segment->points.empty()) {
            return Error(kIllegalParameterValue, "undefined segment " + name);
        }
    }
    sequence->definedSize = names.size();
    sequence->segments = std::move(names);
    return {};
}

ListResult ListMemory::SetDwellCounts(const std::vector<double>& counts) {
    Sequence* sequence = FindSequence(selectedSequence_);
    if (sequence == nullptr) {
        return Error(kSettingsConflict, "no sequence selected");
    }
    if (sequence->definedSize != 0 && counts.size() != sequence->definedSize) {
        return Error(kSettingsConflict, "entry count differs from the defined size");
    }
    std::vector<int> whole;
    for (double count : counts) {
        size_t value = 0;
        if (!WholeNumberIn(count, 1, kMaxDwellCount, value)) {
            return Error(kDataOutOfRange, "dwell counts are 1 to 4096");
        }
        whole.push_back(static_cast<int>(value));
    }
    if (whole.empty() || whole.size() > kMaxSequenceEntries) {
        return Error(kDataOutOfRange);
    }
    sequence->definedSize = whole.size();
    sequence->dwellCounts = std::move(whole);
    return {};
}

ListResult ListMemory::DeleteSelectedSequence(std::string_view playing, bool running) {
    if (FindSequence(selectedSequence_) == nullptr) {
        return Error(kSettingsConflict, "no sequence selected");
    }
    if (running && selectedSequence_ == playing) {
        return Error(kSettingsConflict, "sequence is playing");
    }
    std::erase_if(sequences_, [&](const Sequence& s) { return s.name == selectedSequence_; });
    selectedSequence_.clear();
    return {};
}

ListResult ListMemory::DeleteAllSequences(bool running) {
    if (running) {
        return Error(kSettingsConflict, "generator is running");
    }
    sequences_.clear();
    selectedSequence_.clear();
    return {};
}

std::string ListMemory::SequenceCatalog() const {
    return Catalog(sequences_);
}

const std::vector<std::string>* ListMemory::SelectedSequenceSegments() const {
    const Sequence* sequence = FindSequence(selectedSequence_);
    return sequence == nullptr ? nullptr : &sequence->segments;
}

const std::vector<int>* ListMemory::SelectedDwellCounts() const {
    const Sequence* sequence = FindSequence(selectedSequence_);
    return sequence == nullptr ? nullptr : &sequence->dwellCounts;
}

size_t ListMemory::SelectedSequenceSize() const {
    const Sequence* sequence = FindSequence(selectedSequence_);
    return sequence == nullptr ? 0 : sequence->definedSize;
}

bool ListMemory::IsDefinedSequence(std::string_view name) const {
    const Sequence* sequence = FindSequence(name);
    if (sequence == nullptr || sequence->segments.empty() ||
        sequence->dwellCounts.size() != sequence->segments.size()) {
        return false;
    }
    // A segment redefined after the sequence was set lost its points until they come again.
    return std::all_of(sequence->segments.begin(), sequence->segments.end(),
                       [&](const std::string& segment) {
                           const Segment* found = FindSegment(segment);
                           return found != nullptr && !found->points.empty();
                       });
}

} // namespace k2260sim
