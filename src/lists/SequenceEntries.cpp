#include "lists/SequenceEntries.h"

namespace {

std::string EntryText(int entry) {
    return "Entry " + std::to_string(entry);
}

} // namespace

std::optional<std::string> IncompleteEntryMessage(const SequenceRecord& record) {
    for (int entry = 1; entry <= record.entryCount && entry <= kMaxListElements; ++entry) {
        const bool unnamed = record.segments[entry].empty();
        const bool unset = record.repetitions[entry] == 0;
        if (unnamed || unset) {
            const char* missing = unnamed && unset ? "no segment name and no repetition count"
                                  : unnamed        ? "no segment name"
                                                   : "no repetition count";
            return EntryText(entry) + " of the sequence has " + missing + ". Nothing was sent.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> UnsavableEntryMessage(const SequenceRecord& record) {
    for (int entry = 1; entry <= record.entryCount && entry <= kMaxListElements; ++entry) {
        if (record.segments[entry].find(',') != std::string::npos) {
            return EntryText(entry) +
                   " of the sequence has a comma in its segment name, which a sequence file "
                   "cannot keep. Nothing was saved.";
        }
    }
    return std::nullopt;
}
