/*
 * Keeps all links in one map keyed by id, together with a single lock that names its holder by id.
 * Sessions reach their own links through an owner check, and removing a link also releases the
 * lock it held.
 */
#include "vxi11/LinkTable.h"

namespace k2260sim {

std::optional<int32_t> LinkTable::Create(Vxi11Session& owner, size_t maxLineLength) {
    if (entries_.size() >= kMaxLinks) {
        return std::nullopt;
    }
    const int32_t id = nextId_++;
    entries_.emplace(id, Entry{&owner, Vxi11Link(maxLineLength)});
    return id;
}

LinkTable::Entry* LinkTable::Find(int32_t id) {
    // The pointer stays valid while other links come and go, since map entries do not move, but
    // not after its own link is erased.
    const auto found = entries_.find(id);
    return found != entries_.end() ? &found->second : nullptr;
}

Vxi11Link* LinkTable::Own(const Vxi11Session& owner, int32_t id) {
    Entry* entry = Find(id);
    return entry != nullptr && entry->owner == &owner ? &entry->link : nullptr;
}

void LinkTable::Erase(int32_t id) {
    entries_.erase(id);
    if (lockHolder_ == id) {
        lockHolder_.reset();
    }
}

void LinkTable::EraseOwnedBy(const Vxi11Session& owner) {
    if (lockHolder_) {
        const Entry* holder = Find(*lockHolder_);
        if (holder == nullptr || holder->owner == &owner) {
            lockHolder_.reset();
        }
    }
    std::erase_if(entries_, [&](const auto& item) { return item.second.owner == &owner; });
}

bool LinkTable::Lock(int32_t id) {
    // Locking again by the holder succeeds and is not counted, so one Unlock frees it. The id is
    // not looked up here.
    if (LockedAgainst(id)) {
        return false;
    }
    lockHolder_ = id;
    return true;
}

bool LinkTable::Unlock(int32_t id) {
    // An empty lock differs from every id, so unlocking when nothing is held answers false.
    if (lockHolder_ != id) {
        return false;
    }
    lockHolder_.reset();
    return true;
}

std::optional<std::chrono::steady_clock::time_point>
LinkTable::NextDue(const Vxi11Session& owner) const {
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const auto& [id, entry] : entries_) {
        const auto due = entry.owner == &owner ? entry.link.NextDue() : std::nullopt;
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

} // namespace k2260sim
