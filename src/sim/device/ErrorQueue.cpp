#include "device/ErrorQueue.h"

#include "scpi/ScpiError.h"
#include "scpi/ScpiNumber.h"

namespace k2260sim {

void ErrorQueue::Push(int code, std::string_view detail) {
    if (entries_.size() >= kCapacity) {
        entries_.back() = {scpi_error::kQueueOverflow, {}};
        return;
    }
    entries_.push_back({code, std::string(detail)});
}

std::string ErrorQueue::Pop() {
    Entry entry{scpi_error::kNone, {}};
    if (!entries_.empty()) {
        entry = std::move(entries_.front());
        entries_.pop_front();
    }
    std::string text(ScpiErrorText(entry.code));
    if (!entry.detail.empty()) {
        text += ';';
        text += entry.detail;
    }
    return FormatNr1(entry.code) + ",\"" + text + '"';
}

} // namespace k2260sim
