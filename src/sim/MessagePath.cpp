/*
 * Carries one received line through the log, the configured faults and the device, and tells the
 * caller what to send, how long to wait and whether to close.
 */
#include "MessagePath.h"

#include "Mnemonic.h"
#include "ProgramMessage.h"

namespace k2260sim {

MessagePath::MessagePath(const ServerOptions& options, Device& device)
    : options_(options), device_(device) {}

std::optional<std::string> MessagePath::OpenLog() {
    if (options_.logFile.empty()) {
        return std::nullopt;
    }
    log_.open(options_.logFile, std::ios::app | std::ios::binary);
    if (!log_) {
        return "cannot open the log " + options_.logFile;
    }
    return std::nullopt;
}

Delivery MessagePath::Deliver(const AssembledLine& line, long& messagesHandled) {
    Delivery delivery;
    if (!line.overlong && log_.is_open()) {
        log_ << line.text << '\n' << std::flush;
    }
    // With dropAfter at 2, two messages are handled and the third closes the connection: it is
    // logged, but neither counted nor executed.
    if (options_.dropAfter && messagesHandled >= *options_.dropAfter) {
        delivery.closeConnection = true;
        return delivery;
    }
    ++messagesHandled;
    if (line.overlong) {
        device_.ReportInputOverrun();
        return delivery;
    }
    if (HasHeader(line.text, options_.dropOnHeader)) {
        delivery.closeConnection = true;
        return delivery;
    }
    std::optional<std::string> reply = device_.Execute(line.text);
    // The device has executed the message by now, so its effects stand even when the reply is
    // withheld.
    if (!reply || options_.noReply || HasHeader(line.text, options_.noReplyOnHeader)) {
        return delivery;
    }
    *reply += '\n';
    delivery.reply = std::move(reply);
    delivery.delay = std::chrono::milliseconds(options_.replyDelayMs);
    return delivery;
}

// Ignores case but not form: VOLT does not find VOLTAGE. Any unit of the message may match.
bool MessagePath::HasHeader(const std::string& message, const std::string& header) {
    if (header.empty()) {
        return false;
    }
    const std::string wanted = ToUpper(header);
    for (const ProgramUnit& unit : ParseProgramMessage(message)) {
        if (ToUpper(unit.header) == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace k2260sim
