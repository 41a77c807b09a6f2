#include "panels/ReferenceSources.h"

#include "resources/ResourceIds.h"

#include <array>

namespace {

namespace str = resources::ids::str;

struct ReferenceSource {
    int stringId;
    std::optional<double> internalFrequency; // none: fed from outside
};

constexpr std::array<ReferenceSource, 6> kSources{{{str::kRefSourceInt1, 40e6},
                                                   {str::kRefSourceInt2, 42949672.96},
                                                   {str::kRefSourceExternal, std::nullopt},
                                                   {str::kRefSourceClk10, 10e6},
                                                   {str::kRefSourceEclTrig0, std::nullopt},
                                                   {str::kRefSourceEclTrig1, std::nullopt}}};

const ReferenceSource* SourceOf(int16_t code) {
    if (code < 0 || code >= static_cast<int16_t>(kSources.size())) {
        return nullptr;
    }
    return &kSources[static_cast<size_t>(code)];
}

} // namespace

std::vector<ListEntry> ReferenceSourceEntries() {
    std::vector<ListEntry> entries;
    for (size_t code = 0; code < kSources.size(); ++code) {
        entries.push_back({kSources[code].stringId, static_cast<int16_t>(code)});
    }
    return entries;
}

bool IsExternalReference(int16_t sourceCode) {
    const ReferenceSource* source = SourceOf(sourceCode);
    return source != nullptr && !source->internalFrequency;
}

std::optional<double> InternalReferenceFrequency(int16_t sourceCode) {
    const ReferenceSource* source = SourceOf(sourceCode);
    return source != nullptr ? source->internalFrequency : std::nullopt;
}
