/*
 * Write cuts incoming bytes into queued lines, Process runs them, and their replies wait in
 * output_ until Read takes them, in pieces if need be. outputBytes_ must equal the total size of
 * output_, because Accepting and Process compare it with the high-water mark. Clear therefore
 * resets both together.
 */
#include "vxi11/Vxi11Link.h"

#include "commands/Device.h"

#include <algorithm>
#include <vector>

namespace k2260sim {

namespace {

// Tested before a write, not during it, so one write with many lines can go past it.
constexpr size_t kMaxQueuedLines = 64;
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;

} // namespace

bool Vxi11Link::Accepting() const {
    return queue_.Count() < kMaxQueuedLines && outputBytes_ < kOutputHighWater;
}

void Vxi11Link::Write(std::string_view data, bool end) {
    std::vector<AssembledLine> lines;
    assembler_.Feed(data, lines);
    // END on the last byte terminates the message as a line feed would.
    if (end && (data.empty() || data.back() != '\n')) {
        assembler_.Feed("\n", lines);
    }
    for (AssembledLine& line : lines) {
        queue_.Push(std::move(line));
    }
}

bool Vxi11Link::Process(MessagePath& path, Clock::time_point now) {
    return queue_.Run(
        path, now, [this] { return outputBytes_ < kOutputHighWater; },
        [this](std::string&& reply) {
            outputBytes_ += reply.size();
            output_.push_back(std::move(reply));
        });
}

Vxi11Link::Piece Vxi11Link::Read(uint32_t requestSize, std::optional<char> termChar) {
    Piece piece;
    std::string& message = output_.front();
    size_t length = std::min<size_t>(requestSize, message.size());
    if (termChar) {
        // find gives npos when the character is absent, which is not below length, so one test
        // covers both absent and too far away.
        if (const size_t at = message.find(*termChar); at < length) {
            length = at + 1;
            piece.reason |= kReasonTermChar;
        }
    }
    piece.data = message.substr(0, length);
    outputBytes_ -= length;
    if (length == message.size()) {
        piece.reason |= kReasonEnd;
        output_.pop_front();
    } else {
        message.erase(0, length);
        // A termination character on the last byte asked for sets both bits, 2 and 1, giving 3.
        if (length == requestSize) {
            piece.reason |= kReasonRequestCount;
        }
    }
    return piece;
}

void Vxi11Link::Clear() {
    assembler_ = LineAssembler(maxLineLength_);
    queue_.Clear();
    output_.clear();
    outputBytes_ = 0;
}

} // namespace k2260sim
