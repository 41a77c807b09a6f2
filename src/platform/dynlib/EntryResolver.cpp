/*
 * Finds in-process entries by exact name in an ordered map, answering nullptr for a name never
 * added.
 */
#include "EntryResolver.h"

namespace dynlib {

void* EntryTable::Resolve(const char* name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

} // namespace dynlib
