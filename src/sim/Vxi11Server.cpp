/*
 * Serves the simulated instrument over VXI-11, that is ONC RPC on TCP, with one poll loop for the
 * core channel, the abort channel and an optional portmapper. Input is cut into RPC records, which
 * Process takes in order through HandleCall and Dispatch to the handler of the service; replies
 * gather in the connection's output until the socket takes them. Links sit in one table shared by
 * all connections, each tied to the connection that created it, and one link at a time may hold
 * the device lock. A read that finds no output is parked and settled in a later round. Listen has
 * to succeed before Run.
 */
#include "Vxi11Server.h"

#include "Mnemonic.h"
#include "TcpSockets.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace k2260sim {

namespace {

constexpr uint32_t kCoreProgram = 0x0607AF;
constexpr uint32_t kAsyncProgram = 0x0607B0;
constexpr uint32_t kVxi11Version = 1;
constexpr uint32_t kPortmapperProgram = 100000;
// Version 2 is the portmapper's GETPORT; 3 and 4 are rpcbind's GETADDR, which libtirpc
// clients (liblxi among them) ask first.
constexpr uint32_t kPortmapperVersion = 2;
constexpr uint32_t kRpcbindVersion = 4;
constexpr size_t kMaxRpcbindText = 256;
constexpr uint32_t kProtocolTcp = 6;

// One enum covers three programs, so a number has a meaning only together with the service: 1 is
// an abort on the abort channel, 3 a port query on the portmapper. Dispatch settles the program
// before a handler looks at the procedure.
enum Procedure : uint32_t {
    kNull = 0,
    kDeviceAbort = 1,
    kPortmapperGetPort = 3, // GETADDR in versions 3 and 4
    kCreateLink = 10,
    kDeviceWrite = 11,
    kDeviceRead = 12,
    kDeviceReadStb = 13,
    kDeviceTrigger = 14,
    kDeviceClear = 15,
    kDeviceRemote = 16,
    kDeviceLocal = 17,
    kDeviceLock = 18,
    kDeviceUnlock = 19,
    kDeviceEnableSrq = 20,
    kDeviceDocmd = 22,
    kDestroyLink = 23,
    kCreateInterruptChannel = 25,
    kDestroyInterruptChannel = 26,
};

// Device_ErrorCode values.
constexpr int32_t kNoError = 0;
constexpr int32_t kDeviceNotAccessible = 3;
constexpr int32_t kInvalidLink = 4;
constexpr int32_t kOperationNotSupported = 8;
constexpr int32_t kOutOfResources = 9;
constexpr int32_t kDeviceLocked = 11;
constexpr int32_t kNoLockHeld = 12;
constexpr int32_t kIoTimeout = 15;
constexpr int32_t kAborted = 23;

// Bits of the protocol's flags word: the first marks the last piece of a written message, the
// second says that a read's termination character is to be used.
constexpr uint32_t kFlagEnd = 8;
constexpr uint32_t kFlagTermCharSet = 128;
constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

constexpr size_t kMaxLinks = 64;
constexpr size_t kMaxDeviceName = 256;
// Reading from a connection pauses at this many waiting calls; one read may overshoot it, since it
// can complete several records.
constexpr size_t kMaxQueuedCalls = 16;
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;
constexpr size_t kReadChunk = 64 * 1024;
// Room for the call header, credentials and the other arguments beside the data.
constexpr size_t kMaxCoreRecord = Vxi11Server::kMaxReceiveSize + 1024;
// The abort and portmapper channels carry no instrument data, so their records can be held much
// shorter.
constexpr size_t kMaxSmallRecord = 1024;

struct ProgramId {
    uint32_t program;
    uint32_t lowVersion;
    uint32_t highVersion;
};

// The table is indexed by the value of Service, so its rows have to stay in the order core, abort,
// portmapper. The version range is what a mismatch reply reports: 2 to 4 for the portmapper, 1 to
// 1 for the others.
ProgramId ProgramOf(int service) {
    static constexpr ProgramId kPrograms[] = {
        {kCoreProgram, kVxi11Version, kVxi11Version},
        {kAsyncProgram, kVxi11Version, kVxi11Version},
        {kPortmapperProgram, kPortmapperVersion, kRpcbindVersion}};
    return kPrograms[service];
}

} // namespace

Vxi11Server::Vxi11Server(ServerOptions options, Device& device)
    : options_(std::move(options)), device_(device), path_(options_, device) {}

std::optional<std::string> Vxi11Server::Listen() {
    if (!stopPipe_.Valid()) {
        return "cannot create the stop pipe";
    }
    const std::string& address = options_.bindAddress;
    // Without a configured port the core channel takes a free one.
    if (auto error =
            OpenListener(address, options_.vxi11Port.value_or(0), coreListener_, corePort_)) {
        return "VXI-11: " + *error;
    }
    // A free port will do here, because a client learns it from the reply that creates its link.
    if (auto error = OpenListener(address, 0, abortListener_, abortPort_)) {
        return "VXI-11 abort channel: " + *error;
    }
    if (options_.portmapper) {
        const uint16_t port = options_.portmapperPort;
        if (auto error = OpenListener(address, port, portmapperListener_, portmapperPort_)) {
            return "the portmapper cannot listen on port " + std::to_string(port) +
                   " (binding a port below 1024 needs root, and no other portmapper such as "
                   "rpcbind may hold it): " +
                   *error;
        }
    }
    // Opened last, so a port that cannot be bound leaves no new log file behind.
    return path_.OpenLog();
}

std::string Vxi11Server::CoreAddress() const {
    return options_.bindAddress + ":" + std::to_string(corePort_);
}

std::string Vxi11Server::PortmapperAddress() const {
    return options_.bindAddress + ":" + std::to_string(portmapperPort_);
}

void Vxi11Server::Stop() {
    stopPipe_.Signal();
}

void Vxi11Server::Run() {
    std::vector<pollfd> fds;
    const std::pair<const UniqueFd*, Service> listeners[] = {
        {&coreListener_, Service::kCore},
        {&abortListener_, Service::kAbort},
        {&portmapperListener_, Service::kPortmapper}};
    while (true) {
        const Clock::time_point now = Clock::now();
        for (Connection& connection : connections_) {
            Process(connection, now);
        }
        connections_.remove_if([](const Connection& c) { return c.closed; });

        fds.clear();
        fds.push_back(stopPipe_.Entry());
        for (const auto& [listener, service] : listeners) {
            // A portmapper that was not asked for keeps its entry with no events wanted, so fds[1
            // + i] still belongs to listeners[i].
            fds.push_back({listener->Get(), static_cast<short>(listener->Valid() ? POLLIN : 0), 0});
        }
        for (const Connection& connection : connections_) {
            const short events = static_cast<short>((WantsInput(connection) ? POLLIN : 0) |
                                                    (connection.output.empty() ? 0 : POLLOUT));
            fds.push_back({connection.fd.Get(), events, 0});
        }
        if (!stopPipe_.Wait(fds, PollTimeoutMs(Clock::now()))) {
            break;
        }
        // Entry 0 is the stop pipe, 1 to 3 are the listeners, and connections start at 4 in list
        // order. The list must not change before this walk ends, so Close only marks a connection,
        // and Accept runs afterwards.
        size_t index = 1 + std::size(listeners);
        for (Connection& connection : connections_) {
            const short revents = fds[index++].revents;
            if ((revents & (POLLIN | POLLHUP)) != 0) {
                Receive(connection);
            }
            if ((revents & POLLERR) != 0) {
                Close(connection);
            }
            if ((revents & POLLOUT) != 0 && !connection.closed) {
                Send(connection);
            }
        }
        for (size_t i = 0; i < std::size(listeners); ++i) {
            if ((fds[1 + i].revents & POLLIN) != 0) {
                Accept(listeners[i].first->Get(), listeners[i].second);
            }
        }
    }
    // Links point at their connections, so they go first.
    links_.clear();
    connections_.clear();
}

void Vxi11Server::Accept(int listener, Service service) {
    while (true) {
        UniqueFd socket = AcceptConnection(listener);
        if (!socket.Valid()) {
            return;
        }
        // The limit holds for each service by itself, so a crowd of core connections cannot keep a
        // client from opening its abort channel.
        const auto open = std::count_if(connections_.begin(), connections_.end(),
                                        [&](const Connection& c) { return c.service == service; });
        if (static_cast<size_t>(open) >= options_.maxConnections) {
            continue; // closed at once: the peer sees the connection end
        }
        connections_.emplace_back(std::move(socket), service,
                                  service == Service::kCore ? kMaxCoreRecord : kMaxSmallRecord);
    }
}

// Reads once per round; the chunk may complete several records or none, and the reader keeps the
// unfinished part.
void Vxi11Server::Receive(Connection& connection) {
    char buffer[kReadChunk];
    const ssize_t count = ::read(connection.fd.Get(), buffer, sizeof buffer);
    if (count > 0) {
        std::vector<std::string> records;
        const bool framed =
            connection.reader.Feed(std::string_view(buffer, static_cast<size_t>(count)), records);
        for (std::string& record : records) {
            connection.calls.push_back(std::move(record));
        }
        if (!framed) {
            // The calls that did arrive whole are still answered; nothing after them is.
            connection.inputEnded = true;
        }
    } else if (count == 0) {
        connection.inputEnded = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        Close(connection);
    }
}

void Vxi11Server::Send(Connection& connection) {
    if (!SendPending(connection.fd.Get(), connection.output)) {
        Close(connection);
    }
}

// Moves the connection on as far as it can go without waiting. Its links run first, so output they
// produce now can answer a parked read in the same round. After that a parked read holds back
// every call queued behind it, which keeps replies in the order of the calls.
void Vxi11Server::Process(Connection& connection, Clock::time_point now) {
    for (auto& [id, entry] : links_) {
        if (entry.owner != &connection) {
            continue;
        }
        // Close erases this connection's links from the very map being walked, so the function has
        // to return at once.
        if (!entry.link.Process(path_, now) ||
            (entry.link.Finished() && connection.output.empty())) {
            Close(connection);
            return;
        }
    }
    while (!connection.closed) {
        if (connection.pending) {
            // A read is parked without a check of its link, so an unknown id, or one of another
            // connection, is answered here.
            LinkEntry* entry = OwnLink(connection, connection.pending->link);
            if (entry == nullptr) {
                CompleteRead(connection, kInvalidLink);
            } else if (entry->link.MessageAvailable()) {
                // Copied first, because the reset destroys the parked read whose fields the reply
                // still needs.
                const PendingRead read = *connection.pending;
                connection.pending.reset();
                const Vxi11Link::Piece piece = entry->link.Read(read.requestSize, read.termChar);
                XdrEncoder results;
                results.Signed(kNoError).Signed(piece.reason).Opaque(piece.data);
                connection.output += SuccessReply(read.xid, results);
            } else if ((connection.pending->deadline && now >= *connection.pending->deadline) ||
                       connection.inputEnded) {
                // A peer that has gone cannot be waited for: it gets its time-out at once.
                CompleteRead(connection, kIoTimeout);
            } else {
                break;
            }
        }
        // A false from HandleCall means that the call stays queued for a later round or that the
        // connection was closed; going on would only meet the same call again.
        if (connection.calls.empty() || connection.output.size() >= kOutputHighWater ||
            !HandleCall(connection, now)) {
            break;
        }
    }
    // A peer that closed its sending side still gets the replies to what it sent.
    if (connection.inputEnded && connection.calls.empty() && !connection.pending &&
        connection.output.empty()) {
        Close(connection);
    }
}

// Handles the call at the front of the queue. False means it was left there, either because its
// link takes no more input for now or because the record was unreadable and the connection was
// closed.
bool Vxi11Server::HandleCall(Connection& connection, Clock::time_point now) {
    RpcCall call;
    const CallCheck check = ParseCall(connection.calls.front(), call);
    if (check == CallCheck::kOk && connection.service == Service::kCore &&
        call.program == kCoreProgram && call.procedure == kDeviceWrite) {
        // A link that has enough to do holds its writer back, as a full input buffer would.
        XdrDecoder peek(call.arguments);
        // The link id is a write's first argument. It is read through a decoder of its own, so the
        // handler later starts from the beginning again.
        const LinkEntry* entry = OwnLink(connection, peek.Signed());
        if (entry != nullptr && !entry->link.Accepting()) {
            return false;
        }
    }
    switch (check) {
    case CallCheck::kOk:
        Dispatch(connection, call, now);
        break;
    // A record that is not a call gets no reply; it is just taken off the queue.
    case CallCheck::kNotACall:
        break;
    case CallCheck::kUnreadable:
        Close(connection);
        return false;
    case CallCheck::kWrongRpcVersion:
        connection.output += RpcMismatchReply(call.xid);
        break;
    case CallCheck::kBadCredentials:
        connection.output += BadCredentialsReply(call.xid);
        break;
    }
    if (!connection.closed) {
        connection.calls.pop_front();
    }
    return true;
}

// Checks program, then version, then procedure, so the client gets the RPC error for the first
// thing that does not fit. The null procedure, which clients use as a ping, is answered here for
// all three services.
void Vxi11Server::Dispatch(Connection& connection, const RpcCall& call, Clock::time_point now) {
    const ProgramId served = ProgramOf(static_cast<int>(connection.service));
    if (call.program != served.program) {
        connection.output += ErrorReply(call.xid, AcceptError::kProgramUnavailable);
    } else if (call.version < served.lowVersion || call.version > served.highVersion) {
        connection.output += ProgramMismatchReply(call.xid, served.lowVersion, served.highVersion);
    } else if (call.procedure == kNull) {
        connection.output += SuccessReply(call.xid, XdrEncoder{});
    } else if (connection.service == Service::kCore) {
        DispatchCore(connection, call, now);
    } else if (connection.service == Service::kAbort) {
        DispatchAbort(connection, call);
    } else {
        DispatchPortmapper(connection, call);
    }
}

// Answers one call of the core channel. Unused arguments are decoded too, because each read moves
// the decoder on to the next one. A case that breaks leaves the reply to the last statement, which
// turns a failed decode into a garbage-arguments error. A case that returns has replied itself,
// parked a read or closed the connection.
void Vxi11Server::DispatchCore(Connection& connection, const RpcCall& call, Clock::time_point now) {
    XdrDecoder args(call.arguments);
    XdrEncoder results;
    switch (call.procedure) {
    case kCreateLink: {
        args.Signed(); // client id
        args.Word();   // lockDevice: locks are not simulated, every link may use the device
        args.Word();   // lock_timeout
        // Names are compared in capitals, so inst0 and INST0 are the same; with gpibAddress 9 the
        // other accepted name is gpib0,9.
        const std::string name = ToUpper(args.Opaque(kMaxDeviceName));
        if (!args.Ok()) {
            break;
        }
        const bool known =
            name == "INST0" || name == "GPIB0," + std::to_string(options_.gpibAddress);
        int32_t error = kNoError;
        int32_t id = 0;
        if (!known) {
            error = kDeviceNotAccessible;
        } else if (links_.size() >= kMaxLinks) {
            error = kOutOfResources;
        } else {
            // Ids count up instead of filling gaps, so a client that still uses a destroyed link's
            // id does not land on a newer link.
            id = nextLink_++;
            // The link keeps the address of its connection. That works because a list does not
            // move its elements, and because Close erases the links before the connection is
            // removed.
            links_.emplace(id, LinkEntry{&connection, Vxi11Link(options_.maxLineLength)});
        }
        // All four results go out on an error too, with 0 as the link id, because the client
        // decodes the same layout either way.
        results.Signed(error).Signed(id).Word(abortPort_).Word(kMaxReceiveSize);
        break;
    }
    case kDeviceWrite: {
        const int32_t id = args.Signed();
        args.Word(); // io_timeout: the simulator takes input at once
        args.Word(); // lock_timeout
        const uint32_t flags = args.Word();
        const std::string_view data = args.Opaque(kMaxReceiveSize);
        if (!args.Ok()) {
            break;
        }
        LinkEntry* entry = OwnLink(connection, id);
        if (entry == nullptr) {
            results.Signed(kInvalidLink).Word(0);
            break;
        }
        if (LockedAgainst(id)) {
            results.Signed(kDeviceLocked).Word(0);
            break;
        }
        entry->link.Write(data, (flags & kFlagEnd) != 0);
        // When the link asks for the connection to end, the write gets no reply: the client sees
        // only the close.
        if (!entry->link.Process(path_, now)) {
            Close(connection);
            return;
        }
        results.Signed(kNoError).Word(static_cast<uint32_t>(data.size()));
        break;
    }
    case kDeviceRead: {
        PendingRead read;
        read.xid = call.xid;
        read.link = args.Signed();
        read.requestSize = args.Word();
        const uint32_t ioTimeout = args.Word();
        args.Word(); // lock_timeout
        const uint32_t flags = args.Word();
        const uint32_t termChar = args.Word();
        if (!args.Ok()) {
            break;
        }
        // Without the flag the character in the call is ignored and termChar stays as it was.
        if ((flags & kFlagTermCharSet) != 0) {
            read.termChar = static_cast<char>(termChar);
        }
        if (ioTimeout != kWaitForever) {
            // A time-out of 0 makes the deadline equal to now, so Process settles the read in the
            // same pass: with output that is already waiting, or else with kIoTimeout. The
            // wait-forever value sets no deadline at all.
            read.deadline = now + std::chrono::milliseconds(ioTimeout);
        }
        // A client may ask for any 32-bit size; the cap keeps the reply within the size announced
        // when the link was created.
        read.requestSize = std::min(read.requestSize, kMaxReceiveSize);
        if (LockedAgainst(read.link)) {
            results.Signed(kDeviceLocked).Signed(0).Opaque({});
            break;
        }
        connection.pending = read; // answered by Process, at once when output is waiting
        return;
    }
    // These three need only the link id, which comes first, so the arguments after it are left
    // unread. None of them looks at the lock, so they work while another link holds it.
    case kDeviceReadStb:
    case kDeviceClear:
    case kDestroyLink: {
        const int32_t id = args.Signed();
        if (!args.Ok()) {
            break;
        }
        LinkEntry* entry = OwnLink(connection, id);
        results.Signed(entry == nullptr ? kInvalidLink : kNoError);
        if (call.procedure == kDeviceReadStb) {
            const bool available = entry != nullptr && entry->link.MessageAvailable();
            // The status word follows the error in either case, as 0 when the link is not the
            // caller's.
            results.Word(entry == nullptr ? 0
                                          : static_cast<uint32_t>(device_.StatusByte(available)));
        } else if (entry != nullptr && call.procedure == kDeviceClear) {
            entry->link.Clear();
        } else if (entry != nullptr) {
            links_.erase(id);
            // The lock goes with its link; otherwise LockedAgainst would refuse every other link
            // for the sake of one that no longer exists.
            if (lockHolder_ == id) {
                lockHolder_.reset();
            }
        }
        break;
    }
    case kDeviceTrigger: {
        const int32_t id = args.Signed();
        args.Word(); // flags
        args.Word(); // lock_timeout
        args.Word(); // io_timeout
        if (!args.Ok()) {
            break;
        }
        LinkEntry* entry = OwnLink(connection, id);
        // A bad link id is reported ahead of a held lock, so kDeviceLocked implies that the id
        // itself was good.
        if (entry == nullptr || LockedAgainst(id)) {
            results.Signed(entry == nullptr ? kInvalidLink : kDeviceLocked);
            break;
        }
        // What the bus's group execute trigger is to a message-based device.
        entry->link.Write("*TRG", true);
        if (!entry->link.Process(path_, now)) {
            Close(connection);
            return;
        }
        results.Signed(kNoError);
        break;
    }
    case kDeviceLock:
    case kDeviceUnlock: {
        const int32_t id = args.Signed();
        // Only a lock call has the two further words; an unlock carries the link id alone, and
        // decoding more would fail.
        if (call.procedure == kDeviceLock) {
            args.Word(); // flags: a held lock is refused at once, never waited for
            args.Word(); // lock_timeout
        }
        if (!args.Ok()) {
            break;
        }
        if (OwnLink(connection, id) == nullptr) {
            results.Signed(kInvalidLink);
        } else if (call.procedure == kDeviceLock) {
            const bool free = !LockedAgainst(id);
            if (free) {
                lockHolder_ = id;
            }
            results.Signed(free ? kNoError : kDeviceLocked);
        } else {
            // Only the holding link can release the lock. Any other link gets kNoLockHeld, even
            // while the lock is taken.
            const bool held = lockHolder_ == id;
            if (held) {
                lockHolder_.reset();
            }
            results.Signed(held ? kNoError : kNoLockHeld);
        }
        break;
    }
    case kDeviceRemote:
    case kDeviceLocal:
    case kDeviceEnableSrq:
    case kCreateInterruptChannel:
    case kDestroyInterruptChannel:
        results.Signed(kOperationNotSupported);
        break;
    case kDeviceDocmd:
        // This procedure's result has a data block after the error, so an empty one is sent to
        // keep the client's decoding in step.
        results.Signed(kOperationNotSupported).Opaque({});
        break;
    default:
        connection.output += ErrorReply(call.xid, AcceptError::kProcedureUnavailable);
        return;
    }
    connection.output += args.Ok() ? SuccessReply(call.xid, results)
                                   : ErrorReply(call.xid, AcceptError::kGarbageArguments);
}

// An abort arrives on a different connection from the read it ends, so the link is looked up in
// the whole table and not through OwnLink. Only a parked read is cut short: its reply goes into
// the owner's output, while the caller gets its own answer. Aborting a link with nothing parked
// succeeds and changes nothing.
void Vxi11Server::DispatchAbort(Connection& connection, const RpcCall& call) {
    if (call.procedure != kDeviceAbort) {
        connection.output += ErrorReply(call.xid, AcceptError::kProcedureUnavailable);
        return;
    }
    XdrDecoder args(call.arguments);
    const int32_t id = args.Signed();
    if (!args.Ok()) {
        connection.output += ErrorReply(call.xid, AcceptError::kGarbageArguments);
        return;
    }
    const auto found = links_.find(id);
    XdrEncoder results;
    results.Signed(found == links_.end() ? kInvalidLink : kNoError);
    if (found != links_.end()) {
        Connection& owner = *found->second.owner;
        if (owner.pending && owner.pending->link == id) {
            CompleteRead(owner, kAborted);
        }
    }
    connection.output += SuccessReply(call.xid, results);
}

void Vxi11Server::DispatchPortmapper(Connection& connection, const RpcCall& call) {
    if (call.procedure != kPortmapperGetPort) {
        connection.output += ErrorReply(call.xid, AcceptError::kProcedureUnavailable);
        return;
    }
    XdrDecoder args(call.arguments);
    const uint32_t program = args.Word();
    const uint32_t version = args.Word();
    // Versions 3 and 4 lay out this query alike, as program, version and three strings, whereas
    // version 2 has four plain words.
    const bool getAddress = call.version > kPortmapperVersion;
    // GETPORT names the protocol by number, GETADDR by its netid; the address and owner of a
    // GETADDR query do not matter here.
    const bool overTcp =
        getAddress ? args.Opaque(kMaxRpcbindText) == "tcp" : args.Word() == kProtocolTcp;
    if (getAddress) {
        args.Opaque(kMaxRpcbindText);
        args.Opaque(kMaxRpcbindText);
    } else {
        // The query's port field, which means nothing in a lookup.
        args.Word();
    }
    if (!args.Ok()) {
        connection.output += ErrorReply(call.xid, AcceptError::kGarbageArguments);
        return;
    }
    // Only the core channel over TCP is registered; port 0, or an empty universal address,
    // tells the client there is no such program.
    const bool core = program == kCoreProgram && version == kVxi11Version && overTcp;
    XdrEncoder results;
    if (!getAddress) {
        results.Word(core ? corePort_ : 0);
    } else if (core) {
        results.Opaque(options_.bindAddress + "." + std::to_string(corePort_ >> 8) + "." +
                       std::to_string(corePort_ & 0xFF));
    } else {
        results.Opaque({});
    }
    connection.output += SuccessReply(call.xid, results);
}

// Ends the parked read without data, in the layout of a successful one: error, reason 0, empty
// data. The connection must have a read parked, since its xid is what ties the reply to the call.
void Vxi11Server::CompleteRead(Connection& connection, int32_t error) {
    XdrEncoder results;
    results.Signed(error).Signed(0).Opaque({});
    connection.output += SuccessReply(connection.pending->xid, results);
    connection.pending.reset();
}

// Answers nullptr for an unknown id and for a link of another connection alike, so a client can
// use or destroy only its own links. The pointer holds until the link is erased, which Close does
// too.
Vxi11Server::LinkEntry* Vxi11Server::OwnLink(Connection& connection, int32_t link) {
    const auto found = links_.find(link);
    return found != links_.end() && found->second.owner == &connection ? &found->second : nullptr;
}

// False when nobody holds the lock or when this link is the holder. It does not check that the
// link exists.
bool Vxi11Server::LockedAgainst(int32_t link) const {
    return lockHolder_ && *lockHolder_ != link;
}

// Holds the peer back while it has 16 calls waiting or leaves 2 MiB of replies untaken: the socket
// is then not polled for input, and TCP slows the sender.
bool Vxi11Server::WantsInput(const Connection& connection) const {
    return !connection.closed && !connection.inputEnded &&
           connection.calls.size() < kMaxQueuedCalls && connection.output.size() < kOutputHighWater;
}

// The time to the nearest read deadline or link event, or -1, no limit, when there is neither.
// Rounding up avoids waking too early: 2.3 ms left gives 3, while a moment already past gives 0.
int Vxi11Server::PollTimeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    auto consider = [&](std::optional<Clock::time_point> due) {
        if (due && (!next || *due < *next)) {
            next = due;
        }
    };
    for (const Connection& connection : connections_) {
        if (connection.pending) {
            consider(connection.pending->deadline);
        }
    }
    for (const auto& [id, entry] : links_) {
        consider(entry.link.NextDue());
    }
    if (!next) {
        return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
    // A client's time-out can reach almost 2^32 ms, more than an int holds. Capped at a minute,
    // the loop just wakes, finds nothing due and works out the rest anew.
    return static_cast<int>(std::clamp<long long>(wait.count(), 0, 60000));
}

// Gives up what the connection held: the lock, if one of its links has it, and the links
// themselves. The connection stays in the list, marked closed, until Run removes it, because
// callers may be walking that list. Any reference to one of its links is dead after this call.
void Vxi11Server::Close(Connection& connection) {
    connection.closed = true;
    if (lockHolder_) {
        const auto holder = links_.find(*lockHolder_);
        if (holder == links_.end() || holder->second.owner == &connection) {
            lockHolder_.reset();
        }
    }
    std::erase_if(links_, [&](const auto& item) { return item.second.owner == &connection; });
}

} // namespace k2260sim
