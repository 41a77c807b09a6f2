/*
 * Carries one message at a time through log, fault plan and device, and turns the outcome into a
 * Delivery for the caller to act on. Deliver holds order_ to its end, so connections sharing this
 * object take turns. OpenLog has to come first for anything to be logged.
 */
#include "bus/MessagePath.h"

#include <iostream>

namespace k2260sim {

MessagePath::MessagePath(const ServerOptions& options, Device& device)
    : logFile_(options.logFile), plan_(options.faults), device_(device) {}

std::optional<std::string> MessagePath::OpenLog() {
    if (logFile_.empty()) {
        return std::nullopt;
    }
    return log_.Open(logFile_);
}

void MessagePath::NoteIdleClose(std::string_view transport, std::chrono::milliseconds idleFor) {
    const std::string note = std::string(transport) + ": closed a connection idle for " +
                             std::to_string(idleFor.count()) + " ms";
    log_.Note(note);
    std::cerr << "k2260-sim: " << note << '\n';
}

Delivery MessagePath::Deliver(const AssembledLine& line, long& messagesHandled) {
    Delivery delivery;
    const std::lock_guard lock(order_);
    if (!line.overlong) {
        log_.Message(line.text);
    }
    // Counted before the faults are looked up, so a dropped message counts as well.
    ++messagesHandled;
    const FaultPlan::MessageFaults faults = plan_.ForMessage(line.text);
    if (faults.drop) {
        delivery.closeConnection = true;
        return delivery;
    }
    const Device::ReplyRewrite rewrite = [this](const ProgramUnit& unit, std::string& reply) {
        plan_.RewriteReply(unit, reply);
    };
    std::optional<std::string> reply = line.overlong ? device_.ExecuteOverrun(line.text, rewrite)
                                                     : device_.Execute(line.text, rewrite);
    // A silent fault withholds the reply only after the device has run the message.
    if (!reply || faults.silent) {
        return delivery;
    }
    if (faults.lineEnd) {
        *reply += '\n';
    }
    delivery.reply = std::move(reply);
    // Nothing waits here; the caller has to hold the reply back this long.
    delivery.delay = std::chrono::milliseconds(faults.delayMs);
    return delivery;
}

} // namespace k2260sim
