// The VXI-11 links of every connection, by link id: each belongs to the connection that
// created it, and goes with it.
#pragma once

#include "vxi11/Vxi11Link.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace k2260sim {

class Vxi11Session;

class LinkTable {
public:
    static constexpr size_t kMaxLinks = 64;

    struct Entry {
        Vxi11Session* owner; // a connection of the same loop
        Vxi11Link link;
    };

    // A new link of `owner`; none when the table is full.
    std::optional<int32_t> Create(Vxi11Session& owner, size_t maxLineLength);
    Entry* Find(int32_t id);
    // The owner's link of that id; none for another connection's link.
    Vxi11Link* Own(const Vxi11Session& owner, int32_t id);
    void Erase(int32_t id);
    void EraseOwnedBy(const Vxi11Session& owner);

    // The device lock (device_lock): held by one link at a time, given up with its link.
    // Another link is refused at once, never made to wait.
    bool Lock(int32_t id);
    bool Unlock(int32_t id);
    bool LockedAgainst(int32_t id) const { return lockHolder_ && *lockHolder_ != id; }

    // Calls f(link) on each of the owner's links until it answers false; false then.
    template <typename F>
    bool EachOwnedBy(const Vxi11Session& owner, F f) {
        for (auto& [id, entry] : entries_) {
            if (entry.owner == &owner && !f(entry.link)) {
                return false;
            }
        }
        return true;
    }
    // When the first delayed reply of the owner's links falls due.
    std::optional<std::chrono::steady_clock::time_point> NextDue(const Vxi11Session& owner) const;

private:
    std::map<int32_t, Entry> entries_;
    int32_t nextId_ = 1;
    std::optional<int32_t> lockHolder_;
};

} // namespace k2260sim
