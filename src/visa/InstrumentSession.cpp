#include "InstrumentSession.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace k2260::visa {
namespace {

constexpr std::size_t kInputChunk = 4096;

template <typename T>
ViStatus Store(void* out, T value) {
    // Exactly the attribute's width: callers pass 16-bit variables for 16-bit attributes.
    std::memcpy(out, &value, sizeof value);
    return VI_SUCCESS;
}

ViStatus ToBoolean(ViAttrState value, bool& out) {
    if (value != VI_TRUE && value != VI_FALSE) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    out = value == VI_TRUE;
    return VI_SUCCESS;
}

// "+16", "16" or "1.6E+01": the status byte as instruments answer *STB?.
bool ParseStatusByte(std::string_view text, ViUInt16& out) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    : resource_(std::move(resource)), connection_(std::move(connection)), input_(kInputChunk) {}

InstrumentSession::InstrumentSession(MappedResource resource, std::unique_ptr<Vxi11Link> link)
    : resource_(std::move(resource)), link_(std::move(link)) {}

bool InstrumentSession::FramesMessages() const {
    return resource_.name.kind != ResourceKind::TcpipSocket;
}

ViStatus InstrumentSession::GetAttribute(ViAttr attribute, void* value) {
    if (!value) {
        return VI_ERROR_INV_PARAMETER;
    }
    std::lock_guard lock(io_);
    switch (attribute) {
    case VI_ATTR_INTF_TYPE:
        return Store<ViUInt16>(value, InterfaceType(resource_.name.kind));
    case VI_ATTR_MANF_ID:
        if (!resource_.manufacturerId) {
            return VI_ERROR_NSUP_ATTR;
        }
        return Store<ViUInt16>(value, *resource_.manufacturerId);
    case VI_ATTR_MODEL_CODE:
        if (!resource_.modelCode) {
            return VI_ERROR_NSUP_ATTR;
        }
        return Store<ViUInt16>(value, *resource_.modelCode);
    case VI_ATTR_SLOT:
        // A LAN resource has no slot; a GPIB or VXI name mapped onto one has.
        if (resource_.name.kind == ResourceKind::TcpipSocket ||
            resource_.name.kind == ResourceKind::TcpipInstr) {
            return VI_ERROR_NSUP_ATTR;
        }
        return Store<ViInt16>(value, resource_.slot);
    case VI_ATTR_TMO_VALUE:
        return Store<ViUInt32>(value, timeout_);
    case VI_ATTR_TERMCHAR:
        return Store<ViUInt8>(value, termChar_);
    case VI_ATTR_TERMCHAR_EN:
        return Store<ViBoolean>(value, termCharEnabled_ ? VI_TRUE : VI_FALSE);
    case VI_ATTR_SEND_END_EN:
        return Store<ViBoolean>(value, sendEnd_ ? VI_TRUE : VI_FALSE);
    case VI_ATTR_SUPPRESS_END_EN:
        return Store<ViBoolean>(value, suppressEnd_ ? VI_TRUE : VI_FALSE);
    case VI_ATTR_RSRC_NAME: {
        const auto& name = resource_.name.canonical;
        std::memcpy(value, name.c_str(), name.size() + 1);
        return VI_SUCCESS;
    }
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus InstrumentSession::SetAttribute(ViAttr attribute, ViAttrState value) {
    std::lock_guard lock(io_);
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        if (value > VI_TMO_INFINITE) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        timeout_ = static_cast<ViUInt32>(value);
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR:
        if (value > 0xFF) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        termChar_ = static_cast<ViUInt8>(value);
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR_EN:
        return ToBoolean(value, termCharEnabled_);
    case VI_ATTR_SEND_END_EN:
        return ToBoolean(value, sendEnd_);
    case VI_ATTR_SUPPRESS_END_EN:
        return ToBoolean(value, suppressEnd_);
    case VI_ATTR_INTF_TYPE:
    case VI_ATTR_MANF_ID:
    case VI_ATTR_MODEL_CODE:
    case VI_ATTR_SLOT:
    case VI_ATTR_RSRC_NAME:
        return VI_ERROR_ATTR_READONLY;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus InstrumentSession::Write(const ViByte* data, ViUInt32 count, ViUInt32& written) {
    std::lock_guard lock(io_);
    if (link_) {
        return link_->Write(data, count, sendEnd_, timeout_, written);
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
        // Whatever the transfer got, the exchange it belongs to was abandoned.
        terminated_ = false;
        connection_.reset();
        inputStart_ = inputEnd_ = 0;
        status = VI_ERROR_ABORT;
    }
    return status;
}

ViStatus InstrumentSession::Terminate() {
    if (link_) {
        return VI_ERROR_NSUP_OPER;
    }
    const std::lock_guard guard(terminate_);
    if (transferring_ && connection_ && !terminated_) {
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
        return link_->Read(data, count, {!suppressEnd_, termCharEnabled_, termChar_}, timeout_,
                           read);
    }
    const Terminators terminators{FramesMessages() && !suppressEnd_, termCharEnabled_, termChar_};
    return Terminable(
        [&] { return ReadUntil(data, count, terminators, Deadline::After(timeout_), read); });
}

ViStatus InstrumentSession::ReadUntil(ViByte* data, ViUInt32 count, const Terminators& terminators,
                                      const Deadline& deadline, ViUInt32& read) {
    read = 0;
    if (!connection_) {
        return VI_ERROR_CONN_LOST;
    }
    for (bool first = true;; first = false) {
        const std::size_t available = std::min<std::size_t>(inputEnd_ - inputStart_, count - read);
        const ViByte* begin = input_.data() + inputStart_;
        // END ends a message even where the same byte is also the termination character.
        const void* end = terminators.endOnLineFeed ? std::memchr(begin, '\n', available) : nullptr;
        const void* term = terminators.termCharEnabled
                               ? std::memchr(begin, terminators.termChar, available)
                               : nullptr;
        const ViByte* stop = static_cast<const ViByte*>(end ? end : term);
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
        if (read == count) {
            return VI_SUCCESS_MAX_CNT;
        }
        // A peer that keeps sending without a terminator must not hold the read past its time.
        if (!first && deadline.Expired()) {
            return VI_ERROR_TMO;
        }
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

ViStatus InstrumentSession::ReadStatusByte(ViUInt16& statusByte) {
    std::lock_guard lock(io_);
    if (link_) {
        return link_->ReadStatusByte(timeout_, statusByte);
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

void InstrumentSession::DiscardInput() {
    std::lock_guard lock(io_);
    inputStart_ = inputEnd_ = 0;
    if (connection_) {
        connection_->DiscardArrived();
    }
}

ViStatus InstrumentSession::Clear() {
    std::lock_guard lock(io_);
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
    // A peer that lets the attempt run out is as gone as one that refuses it.
    return status == VI_ERROR_TMO ? VI_ERROR_CONN_LOST : status;
}

} // namespace k2260::visa
