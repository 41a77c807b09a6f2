/*
 * Looks a reference source code up in one constant table, so that the list entries, the external
 * test and the internal frequency all come from the same row.
 */
#include "panels/ReferenceSources.h"

#include "instrument/SettingCodes.h"
#include "panels/CodeTables.h"
#include "resources/ResourceIds.h"

namespace {

namespace str = resources::ids::str;

struct ReferenceSource {
    int stringId;
    std::optional<double> internalFrequency; // none: fed from outside
};

constexpr std::array<ReferenceSource, ReferenceSourceCode::kCount> kSources{
    {{str::kRefSourceInt1, 40e6},
     {str::kRefSourceInt2, 42949672.96},
     {str::kRefSourceExternal, std::nullopt},
     {str::kRefSourceClk10, 10e6},
     {str::kRefSourceEclTrig0, std::nullopt},
     {str::kRefSourceEclTrig1, std::nullopt}}};

} // namespace

std::vector<ListEntry> ReferenceSourceEntries() {
    return ListEntriesOf(kSources);
}

// False covers a code outside the table as well as an internal source, so false alone does not
// promise that InternalReferenceFrequency has a value.
bool IsExternalReference(int16_t sourceCode) {
    const ReferenceSource* source = RowOfCode(kSources, sourceCode);
    return source != nullptr && !source->internalFrequency;
}

std::optional<double> InternalReferenceFrequency(int16_t sourceCode) {
    const ReferenceSource* source = RowOfCode(kSources, sourceCode);
    return source != nullptr ? source->internalFrequency : std::nullopt;
}
