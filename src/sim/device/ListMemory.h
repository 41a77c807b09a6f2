// Arbitrary waveform memory: named segments of voltage points, named sequences of segments
// with dwell counts, each addressed through its current selection, and the frequency list.
// Names are case-insensitive and kept in upper case; segments and sequences share one set of
// names, so a user waveform name never means two things.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

struct ListResult {
    int error = 0; // 0 on success, else the SCPI error number
    std::string detail;
};

class ListMemory {
public:
    static constexpr size_t kMaxNames = 64; // per kind; keeps a catalog within 1024 characters
    static constexpr size_t kMinSegmentPoints = 4;
    static constexpr size_t kMaxSegmentPoints = 262144;
    static constexpr size_t kMaxSequenceEntries = 1024;
    static constexpr int kMaxDwellCount = 4096;
    static constexpr size_t kMaxFrequencyPoints = 1024;

    // Selecting a name that does not exist yet creates it, empty; a sequence's name is refused.
    ListResult SelectSegment(std::string_view name);
    ListResult DefineSegment(double points);
    // Without a DEF the list sets the size; after one it must have exactly that many points.
    ListResult SetSegmentVoltages(std::vector<double> volts);
    // A segment that a sequence plays stays.
    ListResult DeleteSelectedSegment();
    ListResult DeleteAllSegments(bool running);
    std::string SegmentCatalog() const; // "A,B,C"; empty text without segments
    std::string SelectedSegment() const { return selectedSegment_; }
    const std::vector<double>* SelectedSegmentPoints() const;
    size_t SelectedSegmentSize() const;

    // As for segments; a segment's name is refused.
    ListResult SelectSequence(std::string_view name);
    ListResult DefineSequence(double entries);
    ListResult SetSequenceSegments(std::vector<std::string> segments);
    ListResult SetDwellCounts(const std::vector<double>& counts);
    ListResult DeleteSelectedSequence(std::string_view playing, bool running);
    ListResult DeleteAllSequences(bool running);
    std::string SequenceCatalog() const;
    std::string SelectedSequence() const { return selectedSequence_; }
    const std::vector<std::string>* SelectedSequenceSegments() const;
    const std::vector<int>* SelectedDwellCounts() const;
    size_t SelectedSequenceSize() const;

    // A sequence with all its segments and dwell counts, each segment holding its points: what
    // FUNCtion:USER may select and INITiate play.
    bool IsDefinedSequence(std::string_view name) const;

    std::vector<double> frequencies;
    bool frequencyFormatPacked = false;

private:
    struct Segment {
        std::string name;
        size_t definedSize = 0;
        std::vector<double> points;
    };
    struct Sequence {
        std::string name;
        size_t definedSize = 0;
        std::vector<std::string> segments;
        std::vector<int> dwellCounts;
    };

    Segment* FindSegment(std::string_view name);
    const Segment* FindSegment(std::string_view name) const;
    Sequence* FindSequence(std::string_view name);
    const Sequence* FindSequence(std::string_view name) const;
    bool SegmentInUse(std::string_view name) const;

    std::vector<Segment> segments_;
    std::vector<Sequence> sequences_;
    std::string selectedSegment_;
    std::string selectedSequence_;
};

} // namespace k2260sim
