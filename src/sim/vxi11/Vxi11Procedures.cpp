/*
 * Picks the procedure for a parsed call by service and number and runs it on a ProcedureCall,
 * which carries the argument decoder and the result encoder. A procedure reads its arguments in
 * wire order, so unused ones are still read to reach those behind them. It can return kResults as
 * soon as decoding fails, because RunCall checks the decoder afterwards and sends garbage_args in
 * place of whatever was encoded. A procedure that returns kLater has parked a read in the session
 * or closed it, and RunCall then adds no reply.
 */
#include "vxi11/Vxi11Procedures.h"

#include "scpi/Mnemonic.h"

#include <algorithm>
#include <iterator>

namespace k2260sim {

namespace {

using namespace vxi11;

constexpr size_t kMaxDeviceName = 256;
constexpr size_t kMaxRpcbindText = 256;

// One call as a procedure sees it: its arguments to decode and its results to encode.
struct ProcedureCall {
    Vxi11Session& session;
    Vxi11Services& services;
    const RpcCall& call;
    Session::Clock::time_point now;
    XdrDecoder args;
    XdrEncoder results;
};

enum class Answer {
    kResults, // the results, or garbage_args when the arguments did not decode
    kLater,   // answered later (device_read), or the connection closed
};

Answer Null(ProcedureCall&) {
    return Answer::kResults;
}

Answer CreateLink(ProcedureCall& c) {
    c.args.Signed(); // client id
    c.args.Word();   // lockDevice: locks are not simulated, every link may use the device
    c.args.Word();   // lock_timeout
    // Upper case makes the match ignore case: with a GPIB address of 5, both inst0 and gpib0,5 are
    // accepted.
    const std::string name = ToUpper(c.args.Opaque(kMaxDeviceName));
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    const ServerOptions& options = c.services.options;
    const bool known = name == "INST0" || name == "GPIB0," + std::to_string(options.gpibAddress);
    int32_t error = kNoError;
    int32_t id = 0;
    if (!known) {
        error = kDeviceNotAccessible;
    } else if (const auto created = c.services.links.Create(c.session, options.maxLineLength)) {
        id = *created;
    } else {
        error = kOutOfResources;
    }
    // All four results go out on failure too, with link id 0, since the reply has one fixed
    // layout.
    c.results.Signed(error).Signed(id).Word(c.services.abortPort).Word(kMaxReceiveSize);
    return Answer::kResults;
}

// A link that has enough to do holds its writer back, as a full input buffer would.
bool WriteMustWait(ProcedureCall& c) {
    // A decoder of its own leaves c.args at the start for DeviceWrite, which runs next if this
    // answers false. An unknown link does not wait, so DeviceWrite can report the error.
    XdrDecoder peek(c.call.arguments);
    const Vxi11Link* link = c.services.links.Own(c.session, peek.Signed());
    return link != nullptr && !link->Accepting();
}

Answer DeviceWrite(ProcedureCall& c) {
    const int32_t id = c.args.Signed();
    c.args.Word(); // io_timeout: the simulator takes input at once
    c.args.Word(); // lock_timeout
    const uint32_t flags = c.args.Word();
    const std::string_view data = c.args.Opaque(kMaxReceiveSize);
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    Vxi11Link* link = c.services.links.Own(c.session, id);
    if (link == nullptr || c.services.links.LockedAgainst(id)) {
        c.results.Signed(link == nullptr ? kInvalidLink : kDeviceLocked).Word(0);
        return Answer::kResults;
    }
    link->Write(data, (flags & kFlagEnd) != 0);
    // The message is processed before the write is answered, so its reply may already be waiting
    // when the client sends device_read. False means the connection must end now, without a reply
    // to this call.
    if (!link->Process(c.services.path, c.now)) {
        c.session.Close();
        return Answer::kLater;
    }
    c.results.Signed(kNoError).Word(static_cast<uint32_t>(data.size()));
    return Answer::kResults;
}

// Checks and stores the read but does not take the data: Vxi11Session::AnswerRead does that once a
// reply is there, or answers with an error. An unknown link is reported there too, as
// invalid_link.
Answer DeviceRead(ProcedureCall& c) {
    PendingRead read;
    read.xid = c.call.xid;
    read.link = c.args.Signed();
    read.requestSize = c.args.Word();
    const uint32_t ioTimeout = c.args.Word();
    c.args.Word(); // lock_timeout
    const uint32_t flags = c.args.Word();
    const uint32_t termChar = c.args.Word();
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    if ((flags & kFlagTermCharSet) != 0) {
        read.termChar = static_cast<char>(termChar);
    }
    // An io_timeout of 2000 gives a deadline two seconds from now. Zero gives a deadline of now,
    // which still returns a reply that is already waiting, since AnswerRead looks for output
    // before it looks at the clock.
    if (ioTimeout != kWaitForever) {
        read.deadline = c.now + std::chrono::milliseconds(ioTimeout);
    }
    read.requestSize = std::min(read.requestSize, kMaxReceiveSize);
    if (c.services.links.LockedAgainst(read.link)) {
        c.results.Signed(kDeviceLocked).Signed(0).Opaque({});
        return Answer::kResults;
    }
    c.session.Await(read);
    return Answer::kLater;
}

// The link a call names; none, with invalid_link as the error, for another connection's.
Vxi11Link* NamedLink(ProcedureCall& c, int32_t& id) {
    id = c.args.Signed();
    Vxi11Link* link = c.args.Ok() ? c.services.links.Own(c.session, id) : nullptr;
    // The error is encoded first because it leads the reply; ReadStatusByte appends its own result
    // behind it. When the id did not decode, RunCall discards this.
    c.results.Signed(link == nullptr ? kInvalidLink : kNoError);
    return link;
}

Answer ReadStatusByte(ProcedureCall& c) {
    int32_t id = 0;
    const Vxi11Link* link = NamedLink(c, id);
    c.results.Word(link == nullptr ? 0
                                   : static_cast<uint32_t>(
                                         c.services.path.StatusByte(link->MessageAvailable())));
    return Answer::kResults;
}

Answer DeviceClear(ProcedureCall& c) {
    int32_t id = 0;
    if (Vxi11Link* link = NamedLink(c, id)) {
        link->Clear();
    }
    return Answer::kResults;
}

Answer DestroyLink(ProcedureCall& c) {
    int32_t id = 0;
    if (NamedLink(c, id) != nullptr) {
        c.services.links.Erase(id);
    }
    return Answer::kResults;
}

// What the bus's group execute trigger is to a message-based device.
Answer DeviceTrigger(ProcedureCall& c) {
    const int32_t id = c.args.Signed();
    c.args.Word(); // flags
    c.args.Word(); // lock_timeout
    c.args.Word(); // io_timeout
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    Vxi11Link* link = c.services.links.Own(c.session, id);
    if (link == nullptr || c.services.links.LockedAgainst(id)) {
        c.results.Signed(link == nullptr ? kInvalidLink : kDeviceLocked);
        return Answer::kResults;
    }
    // The end flag makes Write add the line feed, so the trigger joins the link's queue like a
    // *TRG the client wrote itself.
    link->Write("*TRG", true);
    if (!link->Process(c.services.path, c.now)) {
        c.session.Close();
        return Answer::kLater;
    }
    c.results.Signed(kNoError);
    return Answer::kResults;
}

Answer DeviceLock(ProcedureCall& c) {
    const int32_t id = c.args.Signed();
    c.args.Word(); // flags: a held lock is refused at once, never waited for
    c.args.Word(); // lock_timeout
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    if (c.services.links.Own(c.session, id) == nullptr) {
        c.results.Signed(kInvalidLink);
    } else {
        c.results.Signed(c.services.links.Lock(id) ? kNoError : kDeviceLocked);
    }
    return Answer::kResults;
}

Answer DeviceUnlock(ProcedureCall& c) {
    const int32_t id = c.args.Signed();
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    if (c.services.links.Own(c.session, id) == nullptr) {
        c.results.Signed(kInvalidLink);
    } else {
        c.results.Signed(c.services.links.Unlock(id) ? kNoError : kNoLockHeld);
    }
    return Answer::kResults;
}

Answer NotSupported(ProcedureCall& c) {
    // No argument is read, so decoding cannot fail, and the client gets a successful RPC reply
    // that carries the error code.
    c.results.Signed(kOperationNotSupported);
    return Answer::kResults;
}

Answer DocmdNotSupported(ProcedureCall& c) {
    // The docmd reply has a data field after the error; an empty one keeps it decodable.
    c.results.Signed(kOperationNotSupported).Opaque({});
    return Answer::kResults;
}

Answer DeviceAbort(ProcedureCall& c) {
    const int32_t id = c.args.Signed();
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    // The abort comes in on a connection of its own, which owns no links, so the link is looked up
    // by id alone and not through Own.
    const LinkTable::Entry* entry = c.services.links.Find(id);
    c.results.Signed(entry == nullptr ? kInvalidLink : kNoError);
    if (entry != nullptr) {
        // This puts the aborted reply into the owner's output, not this session's. Without a
        // pending read on that link it does nothing, and the abort still reports success.
        entry->owner->EndRead(id, kAborted);
    }
    return Answer::kResults;
}

Answer GetPort(ProcedureCall& c) {
    const uint32_t program = c.args.Word();
    const uint32_t version = c.args.Word();
    // Versions 3 and 4 use the same procedure number for GETADDR, so the version decides how the
    // arguments and the result are laid out.
    const bool getAddress = c.call.version > kPortmapperVersion;
    // GETPORT names the protocol by number, GETADDR by its netid; the address and owner of a
    // GETADDR query do not matter here.
    const bool overTcp =
        getAddress ? c.args.Opaque(kMaxRpcbindText) == "tcp" : c.args.Word() == kProtocolTcp;
    if (getAddress) {
        c.args.Opaque(kMaxRpcbindText);
        c.args.Opaque(kMaxRpcbindText);
    } else {
        c.args.Word();
    }
    if (!c.args.Ok()) {
        return Answer::kResults;
    }
    // Only the core channel over TCP is registered; port 0, or an empty universal address,
    // tells the client there is no such program.
    const bool core = program == kCoreProgram && version == kVersion && overTcp;
    const uint16_t port = c.services.corePort;
    if (!getAddress) {
        c.results.Word(core ? port : 0);
    } else if (core) {
        c.results.Opaque(c.services.options.bindAddress + "." + std::to_string(port >> 8) + "." +
                         std::to_string(port & 0xFF));
    } else {
        c.results.Opaque({});
    }
    return Answer::kResults;
}

struct ProcedureEntry {
    Service service;
    uint32_t procedure;
    Answer (*run)(ProcedureCall&);
    // Set for a procedure that may have to stay queued. It is asked again on each retry, so it
    // must change nothing.
    bool (*mustWait)(ProcedureCall&) = nullptr;
};

// The service is part of the key because numbers repeat: procedure 0 has a row for each of the
// three services.
constexpr ProcedureEntry kProcedures[] = {
    {Service::kCore, kNull, Null},
    {Service::kCore, kCreateLink, CreateLink},
    {Service::kCore, kDeviceWrite, DeviceWrite, WriteMustWait},
    {Service::kCore, kDeviceRead, DeviceRead},
    {Service::kCore, kDeviceReadStb, ReadStatusByte},
    {Service::kCore, kDeviceClear, DeviceClear},
    {Service::kCore, kDestroyLink, DestroyLink},
    {Service::kCore, kDeviceTrigger, DeviceTrigger},
    {Service::kCore, kDeviceRemote, NotSupported},
    {Service::kCore, kDeviceLocal, NotSupported},
    {Service::kCore, kDeviceLock, DeviceLock},
    {Service::kCore, kDeviceUnlock, DeviceUnlock},
    {Service::kCore, kDeviceEnableSrq, NotSupported},
    {Service::kCore, kCreateInterruptChannel, NotSupported},
    {Service::kCore, kDestroyInterruptChannel, NotSupported},
    {Service::kCore, kDeviceDocmd, DocmdNotSupported},
    {Service::kAbort, kNull, Null},
    {Service::kAbort, kDeviceAbort, DeviceAbort},
    {Service::kPortmapper, kNull, Null},
    {Service::kPortmapper, kPortmapperGetPort, GetPort},
};

struct ProgramId {
    uint32_t program;
    uint32_t lowVersion;
    uint32_t highVersion;
};

ProgramId ProgramOf(Service service) {
    // Indexed by the enum's value, so the rows must keep the order of Service: kCore 0, kAbort 1,
    // kPortmapper 2.
    static constexpr ProgramId kPrograms[] = {
        {kCoreProgram, kVersion, kVersion},
        {kAsyncProgram, kVersion, kVersion},
        {kPortmapperProgram, kPortmapperVersion, kRpcbindVersion}};
    return kPrograms[static_cast<int>(service)];
}

} // namespace

bool RunCall(Vxi11Session& session, Vxi11Services& services, const RpcCall& call,
             Session::Clock::time_point now) {
    std::string& output = session.Output().output;
    const ProgramId served = ProgramOf(session.Kind());
    if (call.program != served.program) {
        output += ErrorReply(call.xid, AcceptError::kProgramUnavailable);
        return true;
    }
    // The portmapper takes versions 2 to 4, the other two just version 1; the reply names the
    // range so that a client can pick again.
    if (call.version < served.lowVersion || call.version > served.highVersion) {
        output += ProgramMismatchReply(call.xid, served.lowVersion, served.highVersion);
        return true;
    }
    const auto* entry =
        std::find_if(std::begin(kProcedures), std::end(kProcedures), [&](const auto& e) {
            return e.service == session.Kind() && e.procedure == call.procedure;
        });
    if (entry == std::end(kProcedures)) {
        output += ErrorReply(call.xid, AcceptError::kProcedureUnavailable);
        return true;
    }
    ProcedureCall c{session, services, call, now, XdrDecoder(call.arguments), {}};
    // Asked before run, since a call that must wait is later tried again from the start; at this
    // point nothing has been added to the output.
    if (entry->mustWait != nullptr && entry->mustWait(c)) {
        return false;
    }
    if (entry->run(c) == Answer::kResults) {
        output += c.args.Ok() ? SuccessReply(call.xid, c.results)
                              : ErrorReply(call.xid, AcceptError::kGarbageArguments);
    }
    return true;
}

} // namespace k2260sim
