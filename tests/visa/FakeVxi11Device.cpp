/*
 * Plays the server side of VXI-11 over loopback TCP, with one thread for the core channel and one
 * for the abort channel. Each thread accepts a connection, reads calls record by record and
 * answers them with hand-built RPC replies until the peer leaves or the device stops. The channels
 * share the abort counter: the abort thread raises it, and the core thread looks at it on its next
 * call to decide whether a held read is now answered late.
 */
#include "FakeVxi11Device.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace k2260::test {
namespace {

// Bounds each wait, so a blocked thread notices the stop flag after about this many milliseconds.
constexpr int kPollMs = 50;

// XDR integers are big-endian: 1024 becomes the bytes 00 00 04 00.
std::string Word(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Bytes beyond the end are left out rather than read, so an offset past the end gives 0.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// An accepted reply with this accept status and results, as one marked record.
std::string Reply(std::uint32_t xid, const std::string& results, std::uint32_t acceptStatus = 0) {
    // The words are the xid, message type 1 (reply), reply status 0 (accepted), an empty AUTH_NONE
    // verifier in two words, and the accept status. With one result word the body has 28 bytes and
    // the mark is 0x8000001C, whose top bit says last fragment.
    const std::string body =
        Word(xid) + Word(1) + Word(0) + Word(0) + Word(0) + Word(acceptStatus) + results;
    return Word(0x80000000u | static_cast<std::uint32_t>(body.size())) + body;
}

// Error 0, reason 4 (END), then the data as XDR opaque, padded to a multiple of four: the 5 bytes
// of "DATA\n" get 3 zero bytes. The outer modulo avoids adding four when the length already fits.
std::string ReadResults(const std::string& data) {
    return Word(0) + Word(4) + Word(static_cast<std::uint32_t>(data.size())) + data +
           std::string((4 - data.size() % 4) % 4, '\0');
}

int Listen(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, and getsockname then reports which.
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
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and end the whole test process.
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
    // Both listeners come before the threads, because the core thread hands out the abort port and
    // both threads use the sockets.
    coreListener_ = Listen(corePort_);
    abortListener_ = Listen(abortPort_);
    core_ = std::thread([this] { Serve(coreListener_, &FakeVxi11Device::ServeCore); });
    abort_ = std::thread([this] { Serve(abortListener_, &FakeVxi11Device::ServeAbort); });
}

FakeVxi11Device::~FakeVxi11Device() {
    // The flag must be set before the joins, or they would wait forever; the listeners are closed
    // once no thread polls them.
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
        // Never asks for more than the record still needs, so the start of the next record stays
        // in the socket.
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
    // The low 31 bits of the mark are the length. Each record is taken to be a single fragment, as
    // the last-fragment bit is dropped unchecked.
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
    std::optional<std::uint32_t> heldRead;
    bool open = true;
    while (open && NextCall(fd, call)) {
        const std::uint32_t xid = WordAt(call, 0);
        // The procedure is the sixth word of an RPC call, after xid, message type, RPC version,
        // program and version.
        const std::uint32_t procedure = WordAt(call, 20);
        // The late answer carries the old xid and goes out before the current call's reply, so the
        // client has to tell them apart by xid.
        if (heldRead && aborts_ > 0) {
            SendAll(fd, Reply(*heldRead, ReadResults("STALE\n")));
            heldRead.reset();
        }
        switch (procedure) {
        case 10: // create_link
            // Error 0, link id 1, the abort channel's port and a maximum receive size of 1024
            // bytes.
            SendAll(fd, Reply(xid, Word(0) + Word(1) + Word(abortPort_) + Word(1024)));
            break;
        case 11: // device_write: everything taken
            // Arguments start at byte 40; link id, two timeouts and flags take 16 bytes, so byte
            // 56 holds the data length, which is echoed as the count written.
            SendAll(fd, Reply(xid, Word(0) + Word(WordAt(call, 56))));
            break;
        case 12: // device_read
            if (read_ == Read::kAnswer) {
                SendAll(fd, Reply(xid, ReadResults("DATA\n")));
            } else {
                heldRead = xid;
            }
            break;
        case 13: // device_readstb
            switch (statusReply_) {
            case StatusReply::kGood:
                SendAll(fd, Reply(xid, Word(0) + Word(kStatusByte)));
                break;
            case StatusReply::kProcedureUnavailable:
                // Accept status 3 is PROC_UNAVAIL, which carries no results.
                SendAll(fd, Reply(xid, "", 3));
                break;
            case StatusReply::kTruncated:
                // The error word is there but the status byte that should follow is not.
                SendAll(fd, Reply(xid, Word(0)));
                break;
            case StatusReply::kHangUp:
                // Ends the loop without a reply, after which Serve closes the socket.
                open = false;
                break;
            case StatusReply::kOversizedRecord:
                // The mark announces almost 2 GiB but only the xid follows, so a client must not
                // allocate or wait on the strength of the length.
                SendAll(fd, Word(0x80000000u | 0x7FFFFFF0u) + Word(xid));
                break;
            }
            break;
        default: // device_clear, destroy_link
            SendAll(fd, Reply(xid, Word(0)));
            break;
        }
    }
}

void FakeVxi11Device::ServeAbort(int fd) {
    std::string call;
    while (NextCall(fd, call)) {
        if (WordAt(call, 20) == 1) { // device_abort
            ++aborts_;
        }
        SendAll(fd, Reply(WordAt(call, 0), Word(0)));
    }
}

} // namespace k2260::test
