/*
 * Keeps a bounded, numbered history of bus traffic and passes each new entry on to an optional
 * file and an optional observer. Events recorded on the owner thread go straight into Add; events
 * from other threads wait in held_ under heldMutex_ until the owner calls FlushPending. The mutex
 * guards held_ alone: the entries, the counters, the file and the observer belong to the owner
 * thread. The free functions turn entries, messages and statuses into text.
 */
#include "instrument/IoTrace.h"

#include "visa/VisaStatusTexts.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Takes off one line end, "\n" or "\r\n", and nothing more: "A\n\n" becomes "A\n", and a lone '\r'
// at the end stays. The result is a view into the caller's bytes.
std::string_view WithoutLineEnd(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.remove_suffix(1);
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.remove_suffix(1);
        }
    }
    return bytes;
}

const char* DirectionMark(TraceDirection direction) {
    switch (direction) {
    case TraceDirection::kWrite:
        return "->";
    case TraceDirection::kRead:
        return "<-";
    case TraceDirection::kClear:
        return "<>";
    }
    return "??";
}

} // namespace

// A capacity of 0 becomes 1, because Add reads entries_.back() after trimming and needs one entry
// left.
CIoTrace::CIoTrace(std::size_t capacity, std::size_t byteBudget)
    : capacity_(capacity == 0 ? 1 : capacity), byteBudget_(byteBudget) {}

void CIoTrace::Record(TraceDirection direction, std::string_view bytes, double startTime,
                      double duration, int32_t status, std::string failure) {
    if (std::this_thread::get_id() != owner_) {
        const std::lock_guard lock(heldMutex_);
        // The bytes are copied, since the caller's buffer may be gone by the time the event is
        // flushed.
        held_.push_back(
            {direction, std::string(bytes), startTime, duration, status, std::move(failure)});
        return;
    }
    Add(direction, bytes, startTime, duration, status, std::move(failure));
}

void CIoTrace::FlushPending() {
    std::vector<HeldEvent> held;
    {
        const std::lock_guard lock(heldMutex_);
        // Swapping the list out keeps the lock short: Add then runs the file write and the
        // observer without it, so an observer that calls PendingHeader does not deadlock.
        held.swap(held_);
    }
    for (HeldEvent& event : held) {
        Add(event.direction, event.bytes, event.startTime, event.duration, event.status,
            std::move(event.failure));
    }
}

std::string CIoTrace::PendingHeader() const {
    const std::lock_guard lock(heldMutex_);
    // A long message is written in pieces; its header is in the first.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        if (it->direction != TraceDirection::kWrite) {
            continue;
        }
        if (std::string header = MessageHeader(it->bytes); !header.empty()) {
            return header;
        }
    }
    return {};
}

void CIoTrace::Add(TraceDirection direction, std::string_view bytes, double startTime,
                   double duration, int32_t status, std::string failure) {
    TraceEntry entry;
    // The number keeps counting through trimming and Clear, so it stays unique within the trace.
    entry.number = ++recorded_;
    entry.startTime = startTime;
    entry.duration = duration;
    entry.direction = direction;
    entry.text = WithoutLineEnd(bytes);
    entry.status = status;
    if (status < 0 && failure.empty()) {
        failure = TraceStatusText(status);
    }
    entry.failure = std::move(failure);

    bytesHeld_ += entry.text.size();
    entries_.push_back(std::move(entry));
    // The byte budget never removes the last entry. With a budget of 100, texts of 60 and 50 bytes
    // make 110, so the 60 goes; a single text of 200 stays.
    while (entries_.size() > capacity_ || (bytesHeld_ > byteBudget_ && entries_.size() > 1)) {
        DropOldest();
    }
    const TraceEntry& recorded = entries_.back();
    if (file_.is_open()) {
        file_ << FormatTraceLine(recorded) << '\n' << std::flush;
    }
    if (observer_) {
        observer_(recorded);
    }
}

void CIoTrace::DropOldest() {
    bytesHeld_ -= entries_.front().text.size();
    entries_.pop_front();
}

void CIoTrace::Clear() {
    entries_.clear();
    bytesHeld_ = 0;
}

void CIoTrace::SetObserver(std::function<void(const TraceEntry&)> observer) {
    observer_ = std::move(observer);
}

bool CIoTrace::WriteTo(const std::string& path) {
    // An open stream refuses a second open, so closing first lets a later call switch to another
    // file.
    file_.close();
    file_.open(path, std::ios::app | std::ios::binary);
    return file_.is_open();
}

std::string MessageHeader(std::string_view message) {
    const std::string_view text = WithoutLineEnd(message);
    return std::string(text.substr(0, text.find_first_of(" ;")));
}

double TraceClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string FormatTraceLine(const TraceEntry& entry) {
    const auto seconds = static_cast<std::time_t>(entry.startTime);
    // A start of 12.25 splits into 12 seconds and 250000 microseconds.
    const auto micros = static_cast<long>((entry.startTime - static_cast<double>(seconds)) * 1e6);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 64> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d %H:%M:%S", &local);
    std::array<char, 24> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%06ld", micros < 0 ? 0 : micros % 1000000);
    std::array<char, 32> duration{};
    const auto written = std::to_chars(duration.data(), duration.data() + duration.size(),
                                       entry.duration, std::chars_format::fixed, 6);
    const std::string_view durationText(
        duration.data(), written.ec == std::errc() ? written.ptr - duration.data() : 0);

    std::string line = stamp.data();
    line += fraction.data();
    line += ' ';
    // Pads to ten characters so the columns line up: "0.001500" gets two blanks in front.
    line.append(durationText.size() < 10 ? 10 - durationText.size() : 0, ' ');
    line += durationText;
    line += " s ";
    line += DirectionMark(entry.direction);
    line += ' ';
    for (const char c : entry.text) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative control characters and
        // pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            line += escaped.data();
        } else {
            line += c;
        }
    }
    if (entry.Failed()) {
        line += "  [" + entry.failure + "]";
    }
    return line;
}

std::string TraceStatusText(int32_t status) {
    if (const char* text = k2260::visa::FindVisaStatusText(static_cast<ViStatus>(status))) {
        return text;
    }
    std::array<char, 32> hex{};
    std::snprintf(hex.data(), hex.size(), "status 0x%08X", static_cast<uint32_t>(status));
    return hex.data();
}
