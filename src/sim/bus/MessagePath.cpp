#include "bus/MessagePath.h"

namespace k2260sim {

MessagePath::MessagePath(const ServerOptions& options, Device& device)
    : options_(options), plan_(options.faults), device_(device) {}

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
    if (!reply || faults.silent) {
        return delivery;
    }
    if (faults.lineEnd) {
        *reply += '\n';
    }
    delivery.reply = std::move(reply);
    delivery.delay = std::chrono::milliseconds(faults.delayMs);
    return delivery;
}

} // namespace k2260sim
