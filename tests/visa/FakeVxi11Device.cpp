/*
 * Two threads each serve one listening loopback socket, one for the core channel and one for the
 * abort channel. A connection loop reads one record-marked RPC call into a string, picks its
 * arguments out by byte offset and sends a reply built from big-endian words. While the threads
 * run, they signal each other only through atomics: the abort thread raises a counter that the
 * core thread polls while a read waits, and the destructor sets a stop flag that both poll. The
 * pending message and the output belong to the core thread alone and need no lock; the write sizes
 * are also read by the test's thread, hence the mutex.
 */
#include "FakeVxi11Device.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260::test {
namespace {

// The longest single wait in poll, so that an idle thread soon looks at the stop flag again.
constexpr int kPollMs = 50;

std::string Word(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Stops at the end of the bytes instead of failing: with only 01 02 left the result is 0x0102, and
// past the end it is 0.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// An accepted reply with this accept status and results, as one marked record.
std::string Reply(std::uint32_t xid, const std::string& results, std::uint32_t acceptStatus = 0) {
    // The six words are the xid, REPLY (1), accepted (0), an empty verifier (flavour 0, length 0)
    // and the accept status.
    const std::string body =
        Word(xid) + Word(1) + Word(0) + Word(0) + Word(0) + Word(acceptStatus) + results;
    // The top bit marks the last fragment and the other 31 hold the length: a body of 28 bytes
    // goes out under 0x8000001C.
    return Word(0x80000000u | static_cast<std::uint32_t>(body.size())) + body;
}

std::string ReadResults(const std::string& data, std::uint32_t reason = 4,
                        std::uint32_t error = 0) {
    // XDR pads the data to a multiple of four: five bytes get three zeros, and the outer % 4 keeps
    // four bytes from getting four more.
    return Word(error) + Word(reason) + Word(static_cast<std::uint32_t>(data.size())) + data +
           std::string((4 - data.size() % 4) % 4, '\0');
}

// A look, not a wait. A peer that has closed also makes this true, as end of stream counts as
// readable.
bool CallWaiting(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

int Listen(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the kernel picks a free one, which getsockname then fetches for the
    // caller.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, a peer that has closed would end the test process with SIGPIPE.
        // One send may take only part of the bytes, hence the loop.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

FakeVxi11Device::FakeVxi11Device(Read read, StatusReply statusReply)
    : read_(read), statusReply_(statusReply) {
    Start();
}

FakeVxi11Device::FakeVxi11Device(Responder responder, std::uint32_t maxReceiveSize, bool readFirst)
    : read_(Read::kFromOutput), statusReply_(StatusReply::kGood), responder_(std::move(responder)),
      maxReceiveSize_(maxReceiveSize), readFirst_(readFirst) {
    Start();
}

void FakeVxi11Device::Start() {
    // Both ports must be known before the threads start: create_link answers with abortPort_, and
    // MapLine may be called as soon as the constructor returns.
    coreListener_ = Listen(corePort_);
    abortListener_ = Listen(abortPort_);
    core_ = std::thread([this] { Serve(coreListener_, &FakeVxi11Device::ServeCore); });
    abort_ = std::thread([this] { Serve(abortListener_, &FakeVxi11Device::ServeAbort); });
}

std::vector<std::size_t> FakeVxi11Device::WriteSizes() const {
    std::lock_guard lock(mutex_);
    return writeSizes_;
}

// Device_WriteParms: link 40, I/O time-out 44, lock time-out 48, flags 52, data 56.
std::string FakeVxi11Device::Write(int fd, const std::string& call) {
    const std::uint32_t size = WordAt(call, 56);
    const std::string data = call.substr(60, size);
    {
        std::lock_guard lock(mutex_);
        writeSizes_.push_back(size);
    }
    // The size is already recorded, but the data never joins message_, so parts written before a
    // refused one stay pending.
    if (data.rfind("FAIL", 0) == 0) {
        return Word(17) + Word(0);
    }
    message_ += data;
    // Flag 8 is END. Until it comes the parts gather: "VO", then "LT?\n" with END, gives the
    // responder "VOLT?".
    if ((WordAt(call, 52) & 8) != 0) {
        if (CallWaiting(fd)) {
            ++readsAhead_;
        }
        std::string message = message_;
        message_.clear();
        if (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        output_ += responder_(message);
    }
    return Word(0) + Word(size);
}

// Device_ReadParms: link 40, request size 44, I/O time-out 48, lock time-out 52, flags 56,
// termination character 60.
std::string FakeVxi11Device::ReadOutput(const std::string& call) {
    if (output_.empty()) {
        // Only an abort counted after this point ends the wait; an earlier one does not.
        const int aborts = aborts_;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(WordAt(call, 48));
        // Nothing can fill output_ meanwhile, since this same thread handles the writes. Only the
        // time-out, an abort or shutdown ends the loop.
        while (!stop_ && aborts_ == aborts && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ReadResults("", 0, aborts_ != aborts ? 23 : 15);
    }
    std::size_t length = std::min<std::size_t>(WordAt(call, 44), output_.size());
    std::uint32_t reason = 0;
    // Flag 128 means a termination character is set. From "1,2\n3\n" a read of up to 100 bytes
    // then takes "1,2\n" with reason 2 and leaves "3\n". If the character is absent, find gives
    // npos, which is never below length.
    if ((WordAt(call, 56) & 128) != 0) {
        if (const auto at = output_.find(static_cast<char>(WordAt(call, 60))); at < length) {
            length = at + 1;
            reason |= 2;
        }
    }
    const std::string data = output_.substr(0, length);
    output_.erase(0, length);
    // END is reported only once the output is drained. "ABCDEF" read four bytes at a time gives
    // "ABCD" with reason 1, then "EF" with reason 4.
    if (output_.empty()) {
        reason |= 4;
    } else if (reason == 0) {
        reason = 1;
    }
    return ReadResults(data, reason);
}

FakeVxi11Device::~FakeVxi11Device() {
    // Must come before the joins, as both loops run until they see it. The listeners are closed
    // last, when no thread polls them any more.
    stop_ = true;
    core_.join();
    abort_.join();
    ::close(coreListener_);
    ::close(abortListener_);
}

std::string FakeVxi11Device::MapLine() const {
    return "TCPIP0::127.0.0.1::inst0::INSTR vxi11-port=" + std::to_string(corePort_) + "\n";
}

bool FakeVxi11Device::ReadExactly(int fd, std::string& bytes, std::size_t count) {
    bytes.clear();
    while (bytes.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (stop_) {
            return false;
        }
        if (::poll(&p, 1, kPollMs) <= 0) {
            continue;
        }
        char chunk[4096];
        // Asks for no more than is missing, so the start of a following call stays in the socket,
        // where CallWaiting can see it.
        const ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, count - bytes.size()), 0);
        if (n <= 0) {
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

bool FakeVxi11Device::NextCall(int fd, std::string& call) {
    std::string mark;
    return ReadExactly(fd, mark, 4) && ReadExactly(fd, call, WordAt(mark, 0) & 0x7FFFFFFFu);
}

void FakeVxi11Device::Serve(int listener, void (FakeVxi11Device::*connection)(int fd)) {
    while (!stop_) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) {
            continue;
        }
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        (this->*connection)(fd);
        ::close(fd);
    }
}

void FakeVxi11Device::ServeCore(int fd) {
    std::string call;
    // Not an optional: GCC then sees a read of it where there is none.
    bool holding = false;
    std::uint32_t heldRead = 0;
    bool open = true;
    while (open && NextCall(fd, call)) {
        const std::uint32_t xid = WordAt(call, 0);
        const std::uint32_t procedure = WordAt(call, 20);
        // The held read is answered under its own old xid, so the client meets this stale reply
        // ahead of the one it now waits for.
        if (holding && aborts_ > 0) {
            SendAll(fd, Reply(heldRead, ReadResults("STALE\n")));
            holding = false;
        }
        switch (procedure) {
        case 10: // create_link
            SendAll(fd, Reply(xid, Word(0) + Word(1) + Word(abortPort_) + Word(maxReceiveSize_)));
            break;
        case 11: { // device_write: everything taken
            // Outside kFromOutput the write is acknowledged in full, but its data is dropped and
            // its size is not recorded.
            if (read_ != Read::kFromOutput) {
                SendAll(fd, Reply(xid, Word(0) + Word(WordAt(call, 56))));
                break;
            }
            const bool ended = (WordAt(call, 52) & 8) != 0;
            // Runs before the read is looked for, so that this message's output is already there
            // for it; only the write's reply is held back.
            const std::string results = Write(fd, call);
            std::string next;
            if (readFirst_ && ended && CallWaiting(fd) && NextCall(fd, next) &&
                WordAt(next, 20) == 12) {
                SendAll(fd, Reply(WordAt(next, 0), ReadOutput(next)));
            }
            SendAll(fd, Reply(xid, results));
            break;
        }
        case 12: // device_read
            if (read_ == Read::kFromOutput) {
                SendAll(fd, Reply(xid, ReadOutput(call)));
            } else if (read_ == Read::kAnswer) {
                SendAll(fd, Reply(xid, ReadResults("DATA\n")));
            } else {
                holding = true;
                heldRead = xid;
            }
            break;
        case 13: // device_readstb
            switch (statusReply_) {
            case StatusReply::kGood:
                SendAll(fd, Reply(xid, Word(0) + Word(kStatusByte)));
                break;
            case StatusReply::kProcedureUnavailable:
                SendAll(fd, Reply(xid, "", 3));
                break;
            case StatusReply::kTruncated:
                // The error word says success, but the record ends where the status byte should
                // follow.
                SendAll(fd, Reply(xid, Word(0)));
                break;
            case StatusReply::kHangUp:
                open = false;
                break;
            case StatusReply::kOversizedRecord:
                // The mark announces 2,147,483,632 bytes, but only the four of the xid follow.
                SendAll(fd, Word(0x80000000u | 0x7FFFFFF0u) + Word(xid));
                break;
            }
            break;
        default: // device_clear, destroy_link
            output_.clear();
            message_.clear();
            SendAll(fd, Reply(xid, Word(0)));
            break;
        }
    }
}

void FakeVxi11Device::ServeAbort(int fd) {
    std::string call;
    while (NextCall(fd, call)) {
        if (WordAt(call, 20) == 1) { // device_abort
            // Counted before the reply goes out, so a client whose abort was acknowledged can rely
            // on its next core call seeing it.
            ++aborts_;
        }
        SendAll(fd, Reply(WordAt(call, 0), Word(0)));
    }
}

} // namespace k2260::test
