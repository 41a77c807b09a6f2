// The SCPI error/event queue: first in, first out, bounded; when it is full the newest entry
// is replaced by -350 "Queue overflow".
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace k2260sim {

class ErrorQueue {
public:
    static constexpr size_t kCapacity = 30;

    void Push(int code, std::string_view detail = {});
    // The oldest entry as SYSTem:ERRor? answers it, e.g. -113,"Undefined header"; takes it
    // out of the queue. An empty queue answers +0,"No error".
    std::string Pop();
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int code;
        std::string detail;
    };
    std::deque<Entry> entries_;
};

} // namespace k2260sim
