/*
 * Keeps header patterns in the order they were added and answers a lookup with the first entry
 * that has a handler for the asked form, matches the nodes and is not ruled out by an absent
 * companion.
 */
#include "commands/CommandTable.h"

#include "scpi/ScpiError.h"

namespace k2260sim {

void CommandTable::Add(CommandDefinition definition) {
    HeaderPattern pattern(definition.pattern);
    // With its set handler gone, Find passes over this entry for the command form.
    if (pattern.QueryOnly()) {
        definition.set = nullptr;
    }
    entries_.push_back({std::move(pattern), std::move(definition)});
}

CommandLookup CommandTable::Find(const std::vector<HeaderNode>& nodes, bool query) const {
    bool suffixOutOfRange = false;
    bool absentCompanion = false;
    for (const Entry& entry : entries_) {
        const CommandHandler& handler = query ? entry.definition.query : entry.definition.set;
        if (!handler) {
            continue;
        }
        const HeaderMatchResult result =
            entry.pattern.Match(nodes, entry.definition.suffixMin, entry.definition.suffixMax);
        // The search goes on, since a later entry may accept this suffix.
        if (result.match == HeaderMatch::kSuffixOutOfRange) {
            suffixOutOfRange = true;
        } else if (result.match == HeaderMatch::kMatch) {
            if (entry.definition.companion && !companionPresent_) {
                absentCompanion = true;
                continue;
            }
            // The pointer aims into entries_, so a later Add may leave it dangling.
            return {&handler, result.suffix, 0};
        }
    }
    // Without the companion its headers are undefined, even where a generator header of the
    // same shape exists with another suffix.
    const bool suffixError = suffixOutOfRange && !absentCompanion;
    return {nullptr, 1, suffixError ? scpi_error::kSuffixOutOfRange : scpi_error::kUndefinedHeader};
}

} // namespace k2260sim
