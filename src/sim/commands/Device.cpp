/*
 * Runs program messages against one shared instrument, one message at a time under the device's
 * lock. A message is parsed into units; each unit's header is completed from the path of the one
 * before, looked up in the table and handed to its handler, and query replies are joined into one
 * response. Errors go to the status registers and usually let the next unit run, so a client
 * learns of them by asking.
 */
#include "commands/Device.h"

#include "commands/Commands.h"
#include "scpi/ScpiError.h"

namespace k2260sim {

// The instrument must be built first, because the table reads the configuration that has been
// moved into it. The registered handlers refer to instrument_, so it must also be destroyed after
// the table; the member order gives both.
Device::Device(DeviceConfig config)
    : instrument_(std::move(config)), table_(instrument_.config.companion) {
    RegisterCommonCommands(table_, instrument_);
    RegisterSourceCommands(table_, instrument_);
    RegisterVoltageCommands(table_, instrument_);
    RegisterOutputCommands(table_, instrument_);
    RegisterListCommands(table_, instrument_);
    RegisterCompanionCommands(table_, instrument_);
}

std::optional<std::string> Device::Execute(std::string_view message, const ReplyRewrite& rewrite) {
    const std::lock_guard lock(mutex_);
    return ExecuteLocked(message, rewrite);
}

std::optional<std::string> Device::ExecuteLocked(std::string_view message,
                                                 const ReplyRewrite& rewrite) {
    std::optional<std::string> response;
    // A header without a leading ':' continues below the previous header's last node;
    // common commands leave that path as it is.
    std::vector<HeaderNode> path;
    for (const ProgramUnit& unit : ParseProgramMessage(message)) {
        if (unit.error != 0) {
            instrument_.status.ReportError(unit.error);
            continue;
        }
        std::vector<HeaderNode> nodes =
            unit.common || unit.rooted ? std::vector<HeaderNode>{} : path;
        nodes.insert(nodes.end(), unit.nodes.begin(), unit.nodes.end());
        // The path moves on before the lookup, so even an unknown header sets it. After "SOUR:VOLT
        // 1" it holds SOUR, and a following "FREQ 2" is looked up as SOUR:FREQ.
        if (!unit.common) {
            path.assign(nodes.begin(), nodes.end() - 1);
        }
        const CommandLookup lookup = table_.Find(nodes, unit.query);
        if (lookup.handler == nullptr) {
            instrument_.status.ReportError(lookup.error);
            continue;
        }
        // Set before the handler runs, so that *STB? sees whether an earlier query of this message
        // has answered.
        instrument_.responsePending = response.has_value();
        CommandContext ctx(unit, lookup.suffix);
        (*lookup.handler)(ctx);
        if (ctx.Failed()) {
            instrument_.status.ReportError(ctx.Error(), ctx.Detail());
            continue;
        }
        if (!unit.query) {
            continue;
        }
        std::string reply = ctx.Response();
        if (rewrite) {
            rewrite(unit, reply);
        }
        // The 1 counts the joining ';'. The query has already run when its reply is dropped, and
        // the break keeps later units from running.
        if (response && response->size() + reply.size() + 1 > kMaxResponseLength) {
            instrument_.status.ReportError(scpi_error::kTooMuchData);
            break;
        }
        if (response) {
            *response += ';';
            *response += reply;
        } else {
            response = std::move(reply);
        }
    }
    instrument_.responsePending = false;
    return response;
}

std::optional<std::string> Device::ExecuteOverrun(std::string_view tail,
                                                  const ReplyRewrite& rewrite) {
    // One lock covers the error and the query, so no other connection can read the error in
    // between. Calling Execute here would lock the mutex a second time.
    const std::lock_guard lock(mutex_);
    instrument_.status.ReportError(scpi_error::kInputBufferOverrun);
    const size_t semicolon = tail.rfind(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    // Only a well-formed query: anything else may be the cut end of a parameter.
    const std::string_view last = tail.substr(semicolon + 1);
    const std::vector<ProgramUnit> units = ParseProgramMessage(last);
    if (units.size() != 1 || units.front().error != 0 || !units.front().query) {
        return std::nullopt;
    }
    return ExecuteLocked(last, rewrite);
}

// The caller supplies the flag, as responsePending is meaningful only while a message is being
// executed.
int Device::StatusByte(bool messageAvailable) {
    const std::lock_guard lock(mutex_);
    return instrument_.status.StatusByte(messageAvailable);
}

} // namespace k2260sim
