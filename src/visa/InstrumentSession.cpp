#include "InstrumentSession.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace k2260::visa {
namespace {

constexpr std::size_t kInputChunk = 4096;

// "+16", "16" or "1.6E+01": the status byte as instruments answer *STB?.
bool ParseStatusByte(std::string_view text, ViUInt16& out) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    // std::from_chars takes no leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text and have no fraction: "16,0" stops at the comma and
    // 16.5 differs from its int value, so both are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 255 || value != static_cast<double>(static_cast<int>(value))) {
        return false;
    }
    out = static_cast<ViUInt16>(value);
    return true;
}

} // namespace

InstrumentSession::InstrumentSession(MappedResource resource,
                                     std::unique_ptr<TcpConnection> connection)
    : resource_(std::move(resource)), connection_(std::move(connection)), input_(kInputChunk) {
    ApplySocketOptions();
}

// Leaves connection_ null and input_ empty, because the traffic goes through the link.
InstrumentSession::InstrumentSession(MappedResource resource, std::unique_ptr<Vxi11Link> link)
    : resource_(std::move(resource)), link_(std::move(link)) {}

// Tells whether a line feed stands for END on the stream: true for every kind but a plain socket.
bool InstrumentSession::FramesMessages() const {
    return resource_.name.kind != ResourceKind::TcpipSocket;
}

ViStatus InstrumentSession::Write(const ViByte* data, ViUInt32 count, ViUInt32& written) {
    std::lock_guard lock(io_);
    if (link_) {
        const Vxi11Link::ReadEnds response{!suppressEnd_, termCharEnabled_, termChar_};
        return Terminable([&] {
            return link_->Write(data, count, sendEnd_,
                                resource_.vxi11Pipeline ? &response : nullptr, timeout_, written);
        });
    }
    return Terminable([&] { return WriteLocked(data, count, Deadline::After(timeout_), written); });
}

template <class Transfer>
ViStatus InstrumentSession::Terminable(Transfer transfer) {
    {
        const std::lock_guard guard(terminate_);
        transferring_ = true;
    }
    ViStatus status = transfer();
    const std::lock_guard guard(terminate_);
    transferring_ = false;
    if (terminated_) {
        // Whatever the transfer got, the exchange it belongs to was abandoned. A VXI-11 link
        // stays in step: the device answered the aborted call, or its late reply is dropped.
        terminated_ = false;
        if (link_) {
            link_->Resume();
        } else {
            connection_.reset();
            inputStart_ = inputEnd_ = 0;
        }
        status = VI_ERROR_ABORT;
    }
    return status;
}

ViStatus InstrumentSession::Terminate() {
    const std::lock_guard guard(terminate_);
    if (!transferring_ || terminated_) {
        return VI_SUCCESS;
    }
    if (link_) {
        terminated_ = true;
        link_->Terminate();
    } else if (connection_) {
        terminated_ = true;
        connection_->Interrupt();
    }
    return VI_SUCCESS;
}

void InstrumentSession::ReplaceConnection(std::unique_ptr<TcpConnection> connection) {
    const std::lock_guard guard(terminate_);
    connection_ = std::move(connection);
}

ViStatus InstrumentSession::WriteLocked(const ViByte* data, ViUInt32 count,
                                        const Deadline& deadline, ViUInt32& written) {
    written = 0;
    if (!connection_) {
        return VI_ERROR_CONN_LOST;
    }
    // A new message makes unread input of the one before stale, as a device drops an unread
    // response when a new message comes: taken for the new one's answer it would put every
    // later answer one behind. What is buffered tells, so the usual message costs no system
    // call for this; stale input that reaches past the buffer goes as far as it has arrived.
    if (inputEnd_ > inputStart_) {
        inputStart_ = inputEnd_ = 0;
        if (const ViStatus status = connection_->DiscardArrived(deadline); status != VI_SUCCESS) {
            return status;
        }
    }
    if (count == 0) {
        return VI_SUCCESS;
    }
    std::size_t sent = 0;
    ViStatus status = VI_SUCCESS;
    if (FramesMessages() && sendEnd_ && data[count - 1] != '\n') {
        // END goes with the last byte: one message, one send.
        std::vector<ViByte> message(data, data + count);
        message.push_back('\n');
        status = connection_->Send(message.data(), message.size(), deadline, sent);
    } else {
        status = connection_->Send(data, count, deadline, sent);
    }
    written = static_cast<ViUInt32>(std::min<std::size_t>(sent, count));
    return Noting(status);
}

ViStatus InstrumentSession::Noting(ViStatus status) {
    if (status == VI_ERROR_CONN_LOST) {
        ReplaceConnection(nullptr);
        inputStart_ = inputEnd_ = 0;
    }
    return status;
}

ViStatus InstrumentSession::Read(ViByte* data, ViUInt32 count, ViUInt32& read) {
    std::lock_guard lock(io_);
    if (link_) {
        return Terminable([&] {
            return link_->Read(data, count, {!suppressEnd_, termCharEnabled_, termChar_}, timeout_,
                               read);
        });
    }
    const Terminators terminators{FramesMessages() && !suppressEnd_, termCharEnabled_, termChar_};
    return Terminable(
        [&] { return ReadUntil(data, count, terminators, Deadline::After(timeout_), read); });
}

// Each round first copies what input_ holds, up to a terminator or the room left, and calls
// Receive only when that did not finish the read. Needs io_ held. On failure, read still counts
// the bytes already copied to data.
ViStatus InstrumentSession::ReadUntil(ViByte* data, ViUInt32 count, const Terminators& terminators,
                                      const Deadline& deadline, ViUInt32& read) {
    read = 0;
    if (!connection_) {
        return VI_ERROR_CONN_LOST;
    }
    // The deadline is not checked on the first pass, so even a time-out of 0 makes one Receive
    // call when the buffer does not satisfy the read.
    for (bool first = true;; first = false) {
        // A terminator that does not fit is left for the next read: with "12\n" buffered and a
        // count of 2, the read ends with VI_SUCCESS_MAX_CNT and the line feed stays.
        const std::size_t available = std::min<std::size_t>(inputEnd_ - inputStart_, count - read);
        const ViByte* begin = input_.data() + inputStart_;
        // END ends a message even where the same byte is also the termination character.
        const void* end = terminators.endOnLineFeed ? std::memchr(begin, '\n', available) : nullptr;
        const void* term = terminators.termCharEnabled
                               ? std::memchr(begin, terminators.termChar, available)
                               : nullptr;
        const ViByte* stop = static_cast<const ViByte*>(end ? end : term);
        // The earlier terminator wins: with ';' enabled, "1;2\n" ends after the semicolon with
        // VI_SUCCESS_TERM_CHAR, while "12\n3;" ends at the line feed with VI_SUCCESS.
        if (end && term && term < end) {
            stop = static_cast<const ViByte*>(term);
        }
        const std::size_t taken = stop ? static_cast<std::size_t>(stop - begin) + 1 : available;
        std::memcpy(data + read, begin, taken);
        read += static_cast<ViUInt32>(taken);
        inputStart_ += taken;
        if (stop) {
            return stop == end ? VI_SUCCESS : VI_SUCCESS_TERM_CHAR;
        }
        // Also ends a read of zero bytes before it would wait for input.
        if (read == count) {
            return VI_SUCCESS_MAX_CNT;
        }
        // A peer that keeps sending without a terminator must not hold the read past its time.
        if (!first && deadline.Expired()) {
            return VI_ERROR_TMO;
        }
        // Everything buffered has been taken by now, so the buffer can be refilled from its start.
        inputStart_ = inputEnd_ = 0;
        std::size_t received = 0;
        const ViStatus status =
            connection_->Receive(input_.data(), input_.size(), deadline, received);
        inputEnd_ = received;
        if (status != VI_SUCCESS) {
            return Noting(status);
        }
    }
}

ViStatus InstrumentSession::AssertTrigger() {
    std::lock_guard lock(io_);
    if (link_) {
        return link_->Trigger(timeout_);
    }
    if (!FramesMessages() && ioProtocol_ != VI_PROT_4882_STRS) {
        return VI_ERROR_NSUP_OPER;
    }
    static constexpr char kTrigger[] = "*TRG\n";
    ViUInt32 written = 0;
    return WriteLocked(reinterpret_cast<const ViByte*>(kTrigger), sizeof kTrigger - 1,
                       Deadline::After(timeout_), written);
}

ViStatus InstrumentSession::Lock(ViUInt32 timeout) {
    std::lock_guard lock(io_);
    if (!link_) {
        return VI_ERROR_NSUP_OPER;
    }
    if (lockCount_ > 0) {
        ++lockCount_;
        return VI_SUCCESS_NESTED_EXCLUSIVE;
    }
    const ViStatus status = link_->Lock(timeout);
    if (status == VI_SUCCESS) {
        lockCount_ = 1;
    }
    return status;
}

ViStatus InstrumentSession::Unlock() {
    std::lock_guard lock(io_);
    if (!link_) {
        return VI_ERROR_NSUP_OPER;
    }
    if (lockCount_ == 0) {
        return VI_ERROR_SESN_NLOCKED;
    }
    if (lockCount_ > 1) {
        --lockCount_;
        return VI_SUCCESS_NESTED_EXCLUSIVE;
    }
    const ViStatus status = link_->Unlock(timeout_);
    // A device that no longer holds our lock has let it go all the same.
    if (status == VI_SUCCESS || status == VI_ERROR_SESN_NLOCKED) {
        lockCount_ = 0;
    }
    return status == VI_ERROR_SESN_NLOCKED ? VI_SUCCESS : status;
}

ViStatus InstrumentSession::SetBufferSize(ViUInt16 mask, ViUInt32 size) {
    constexpr ViUInt16 kRead = VI_READ_BUF | VI_IO_IN_BUF;
    constexpr ViUInt16 kWrite = VI_WRITE_BUF | VI_IO_OUT_BUF;
    if (mask == 0 || (mask & ~(kRead | kWrite)) != 0) {
        return VI_ERROR_INV_MASK;
    }
    if (size == 0) {
        return VI_ERROR_INV_PARAMETER;
    }
    std::lock_guard lock(io_);
    if (mask & kRead) {
        readBufferSize_ = size;
    }
    if (mask & kWrite) {
        writeBufferSize_ = size;
    }
    return VI_SUCCESS;
}

ViStatus InstrumentSession::ReadStatusByte(ViUInt16& statusByte) {
    std::lock_guard lock(io_);
    if (link_) {
        return Terminable([&] { return link_->ReadStatusByte(timeout_, statusByte); });
    }
    return Terminable([&] { return AskStatusByte(statusByte); });
}

ViStatus InstrumentSession::AskStatusByte(ViUInt16& statusByte) {
    static constexpr char kQuery[] = "*STB?\n";
    const Deadline deadline = Deadline::After(timeout_);
    ViUInt32 written = 0;
    ViStatus status =
        WriteLocked(reinterpret_cast<const ViByte*>(kQuery), sizeof kQuery - 1, deadline, written);
    if (status < 0) {
        return status;
    }
    ViByte reply[64];
    ViUInt32 read = 0;
    status = ReadUntil(reply, sizeof reply, Terminators{true, false, 0}, deadline, read);
    if (status < 0) {
        return status;
    }
    if (status != VI_SUCCESS ||
        !ParseStatusByte(std::string_view(reinterpret_cast<const char*>(reply), read),
                         statusByte)) {
        return VI_ERROR_IO;
    }
    return VI_SUCCESS;
}

ViStatus InstrumentSession::DiscardInput() {
    std::scoped_lock lock(formatted_, io_);
    scan_.Clear();
    inputStart_ = inputEnd_ = 0;
    return connection_ ? connection_->DiscardArrived(Deadline::After(timeout_)) : VI_SUCCESS;
}

ViStatus InstrumentSession::Clear() {
    // What a formatted read left of the cleared exchange goes with it.
    std::scoped_lock lock(formatted_, io_);
    scan_.Clear();
    if (link_) {
        return link_->Clear(timeout_);
    }
    inputStart_ = inputEnd_ = 0;
    // Closed before the new one opens, so that a peer serving few connections takes it.
    ReplaceConnection(nullptr);
    std::unique_ptr<TcpConnection> connection;
    const ViStatus status =
        TcpConnection::Connect(resource_.host, resource_.port,
                               Deadline::After(TcpConnection::kConnectTimeoutMs), connection);
    ReplaceConnection(std::move(connection));
    if (status == VI_SUCCESS) {
        ApplySocketOptions();
    }
    // A peer that lets the attempt run out is as gone as one that refuses it.
    return status == VI_ERROR_TMO ? VI_ERROR_CONN_LOST : status;
}

} // namespace k2260::visa
