// The attributes of an instrument session: what each resource class reports, what a caller may
// change, and VI_ERROR_NSUP_ATTR only for attributes the class does not have.
#include "HostAddress.h"
#include "InstrumentSession.h"

#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string_view>
#include <sys/socket.h>

#ifndef K2260_VISA_IMPL_VERSION
// Used when the build defines no version of its own; VI_ATTR_RSRC_IMPL_VERSION then reads 0.
#define K2260_VISA_IMPL_VERSION 0
#endif

namespace k2260::visa {
namespace {

constexpr char kManufacturerName[] = "K2260 soft front panel project";

// Callers name T explicitly, and T alone decides how many bytes of the caller's memory are
// written: Store<ViUInt16> writes two bytes even when the value handed in was a wider integer. A
// wrong T would overwrite what lies behind the caller's variable or leave part of it unset.
template <typename T>
ViStatus Store(void* out, T value) {
    // Exactly the attribute's width: callers pass 16-bit variables for 16-bit attributes.
    std::memcpy(out, &value, sizeof value);
    return VI_SUCCESS;
}

// A string attribute into the caller's VI_FIND_BUFLEN buffer, cut short rather than overrun.
ViStatus StoreText(void* out, std::string_view text) {
    // One byte is kept back for the terminator: a text of VI_FIND_BUFLEN characters or more loses
    // its tail, and an empty one gives just the NUL.
    const std::size_t size = std::min<std::size_t>(text.size(), VI_FIND_BUFLEN - 1);
    std::memcpy(out, text.data(), size);
    static_cast<char*>(out)[size] = '\0';
    return VI_SUCCESS;
}

ViBoolean AsBoolean(bool value) {
    return value ? VI_TRUE : VI_FALSE;
}

// Takes exactly VI_TRUE or VI_FALSE, not any non-zero value. On refusal `out` keeps what it had,
// so the setters can pass a session field directly without saving it first.
ViStatus ToBoolean(ViAttrState value, bool& out) {
    if (value != VI_TRUE && value != VI_FALSE) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    out = value == VI_TRUE;
    return VI_SUCCESS;
}

} // namespace

// Goes by the kind in the resource name, not by how the session is connected. A GPIB or VXI name
// that is reached over the LAN therefore answers false.
bool InstrumentSession::IsTcpip() const {
    return resource_.name.kind == ResourceKind::TcpipSocket ||
           resource_.name.kind == ResourceKind::TcpipInstr;
}

bool InstrumentSession::IsSocket() const {
    return resource_.name.kind == ResourceKind::TcpipSocket;
}

// Brings the stream in line with the flags the session stores. TcpConnection::Connect turns
// TCP_NODELAY on for each new stream, so a session with noDelay_ false needs this call to turn it
// off again. Without a connection, or for a kind other than SOCKET, nothing happens.
void InstrumentSession::ApplySocketOptions() {
    if (connection_ && IsSocket()) {
        connection_->SetOption(IPPROTO_TCP, TCP_NODELAY, noDelay_ ? 1 : 0);
        connection_->SetOption(SOL_SOCKET, SO_KEEPALIVE, keepAlive_ ? 1 : 0);
    }
}

// Holds io_ for the whole switch, the lock SetAttribute takes as well, so no field is read while
// it is being changed. The two helpers called from here take no lock themselves and rely on this
// one. `value` must point to storage of the attribute's own width, or to VI_FIND_BUFLEN bytes for
// a string.
ViStatus InstrumentSession::GetAttribute(ViAttr attribute, void* value) {
    if (!value) {
        return VI_ERROR_INV_PARAMETER;
    }
    std::lock_guard lock(io_);
    switch (attribute) {
    case VI_ATTR_INTF_TYPE:
        return Store<ViUInt16>(value, InterfaceType(resource_.name.kind));
    case VI_ATTR_INTF_NUM:
        return Store<ViUInt16>(value, resource_.name.board);
    case VI_ATTR_RSRC_SPEC_VERSION:
        return Store<ViVersion>(value, VI_SPEC_VERSION);
    case VI_ATTR_RSRC_IMPL_VERSION:
        return Store<ViVersion>(value, K2260_VISA_IMPL_VERSION);
    // The count is reduced to two states: a lock taken once or three times over reads as
    // VI_EXCLUSIVE_LOCK, a count of 0 as VI_NO_LOCK.
    case VI_ATTR_RSRC_LOCK_STATE:
        return Store<ViAccessMode>(value, lockCount_ > 0 ? VI_EXCLUSIVE_LOCK : VI_NO_LOCK);
    // The identifier may be absent, so it is tested before it is dereferenced; a resource without
    // one reports the attribute as unsupported rather than as 0. The model code below works the
    // same way.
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
        if (IsTcpip()) {
            return VI_ERROR_NSUP_ATTR;
        }
        return Store<ViInt16>(value, resource_.slot);
    case VI_ATTR_TMO_VALUE:
        return Store<ViUInt32>(value, timeout_);
    case VI_ATTR_TERMCHAR:
        return Store<ViUInt8>(value, termChar_);
    case VI_ATTR_TERMCHAR_EN:
        return Store<ViBoolean>(value, AsBoolean(termCharEnabled_));
    case VI_ATTR_SEND_END_EN:
        return Store<ViBoolean>(value, AsBoolean(sendEnd_));
    case VI_ATTR_SUPPRESS_END_EN:
        // A byte stream has no END to honour: a SOCKET read ends only on the termination
        // character, the count or the time-out.
        return Store<ViBoolean>(value, AsBoolean(IsSocket() || suppressEnd_));
    case VI_ATTR_IO_PROT:
        return Store<ViUInt16>(value, ioProtocol_);
    case VI_ATTR_RD_BUF_SIZE:
        return Store<ViUInt32>(value, readBufferSize_);
    case VI_ATTR_WR_BUF_SIZE:
        return Store<ViUInt32>(value, writeBufferSize_);
    case VI_ATTR_RSRC_CLASS:
    case VI_ATTR_RSRC_NAME:
    case VI_ATTR_RSRC_MANF_NAME:
        return GetStringAttribute(attribute, value);
    case VI_ATTR_TCPIP_ADDR:
    case VI_ATTR_TCPIP_HOSTNAME:
    case VI_ATTR_TCPIP_PORT:
    case VI_ATTR_TCPIP_DEVICE_NAME:
    case VI_ATTR_TCPIP_NODELAY:
    case VI_ATTR_TCPIP_KEEPALIVE:
        return GetTcpipAttribute(attribute, value);
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

// GetAttribute passes just three attributes here, so the default case stands for
// VI_ATTR_RSRC_MANF_NAME. A further string attribute needs its own case, or it would answer with
// the manufacturer's name.
ViStatus InstrumentSession::GetStringAttribute(ViAttr attribute, void* value) const {
    switch (attribute) {
    case VI_ATTR_RSRC_CLASS:
        return StoreText(value, ResourceClass(resource_.name.kind));
    case VI_ATTR_RSRC_NAME:
        return StoreText(value, resource_.name.canonical);
    default:
        return StoreText(value, kManufacturerName);
    }
}

ViStatus InstrumentSession::GetTcpipAttribute(ViAttr attribute, void* value) const {
    // A GPIB or VXI name mapped onto a LAN endpoint is not a TCPIP resource to its caller.
    if (!IsTcpip()) {
        return VI_ERROR_NSUP_ATTR;
    }
    switch (attribute) {
    case VI_ATTR_TCPIP_ADDR: {
        // The live stream knows the address it really reached, which matters for a host with
        // several. With no connection, or when the socket gives an empty text, the address is
        // derived from the host in the resource name instead.
        const std::string address = connection_ ? connection_->PeerAddress() : std::string();
        return StoreText(value, address.empty() ? NumericAddressOf(resource_.name.host) : address);
    }
    case VI_ATTR_TCPIP_HOSTNAME:
        return StoreText(value, HostNameOf(resource_.name.host));
    case VI_ATTR_TCPIP_DEVICE_NAME:
        // The TCPIP attributes divide here: the device name belongs to INSTR resources, while the
        // port and both stream options belong to SOCKET resources.
        return IsSocket() ? VI_ERROR_NSUP_ATTR : StoreText(value, resource_.name.device);
    case VI_ATTR_TCPIP_PORT:
        return IsSocket() ? Store<ViUInt16>(value, resource_.name.port) : VI_ERROR_NSUP_ATTR;
    case VI_ATTR_TCPIP_NODELAY:
        return IsSocket() ? Store<ViBoolean>(value, AsBoolean(noDelay_)) : VI_ERROR_NSUP_ATTR;
    default:
        return IsSocket() ? Store<ViBoolean>(value, AsBoolean(keepAlive_)) : VI_ERROR_NSUP_ATTR;
    }
}

// Each value arrives as a ViAttrState whatever the attribute's width, so it is checked in full
// before it is cast down to the field. A refused value leaves the session as it was.
ViStatus InstrumentSession::SetAttribute(ViAttr attribute, ViAttrState value) {
    std::lock_guard lock(io_);
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        // VI_TMO_INFINITE itself is accepted; only a larger value is refused, before the cast
        // could drop its high bits.
        if (value > VI_TMO_INFINITE) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        timeout_ = static_cast<ViUInt32>(value);
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR:
        // 0x0A is stored as it is, while 0x100 is refused here instead of turning into 0 in the
        // cast.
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
        // GetAttribute reports VI_TRUE for a SOCKET whatever suppressEnd_ holds, so setting
        // VI_TRUE succeeds without storing anything and other values are refused.
        if (IsSocket()) {
            return value == VI_TRUE ? VI_SUCCESS : VI_ERROR_NSUP_ATTR_STATE;
        }
        return ToBoolean(value, suppressEnd_);
    case VI_ATTR_IO_PROT:
        // 488.2 strings stand in for the bus's trigger on a byte stream only.
        if (value == VI_PROT_NORMAL || (value == VI_PROT_4882_STRS && IsSocket())) {
            ioProtocol_ = static_cast<ViUInt16>(value);
            return VI_SUCCESS;
        }
        return VI_ERROR_NSUP_ATTR_STATE;
    case VI_ATTR_TCPIP_NODELAY:
    case VI_ATTR_TCPIP_KEEPALIVE:
        return SetTcpipAttribute(attribute, value);
    // Refused before the value is looked at, so even writing back the present value fails.
    case VI_ATTR_INTF_TYPE:
    case VI_ATTR_INTF_NUM:
    case VI_ATTR_MANF_ID:
    case VI_ATTR_MODEL_CODE:
    case VI_ATTR_SLOT:
    case VI_ATTR_RSRC_CLASS:
    case VI_ATTR_RSRC_NAME:
    case VI_ATTR_RSRC_MANF_NAME:
    case VI_ATTR_RSRC_SPEC_VERSION:
    case VI_ATTR_RSRC_IMPL_VERSION:
    case VI_ATTR_RSRC_LOCK_STATE:
    case VI_ATTR_RD_BUF_SIZE:
    case VI_ATTR_WR_BUF_SIZE:
        return VI_ERROR_ATTR_READONLY;
    case VI_ATTR_TCPIP_ADDR:
    case VI_ATTR_TCPIP_HOSTNAME:
    case VI_ATTR_TCPIP_PORT:
    case VI_ATTR_TCPIP_DEVICE_NAME:
        return IsTcpip() ? VI_ERROR_ATTR_READONLY : VI_ERROR_NSUP_ATTR;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus InstrumentSession::SetTcpipAttribute(ViAttr attribute, ViAttrState value) {
    if (!IsSocket()) {
        return VI_ERROR_NSUP_ATTR;
    }
    // The reference binds to the session's own flag, so ToBoolean below changes the session
    // directly. SetAttribute passes two attributes here, hence anything but NODELAY means
    // KEEPALIVE.
    bool& option = attribute == VI_ATTR_TCPIP_NODELAY ? noDelay_ : keepAlive_;
    const bool previous = option;
    if (const ViStatus status = ToBoolean(value, option); status != VI_SUCCESS) {
        return status;
    }
    // Without a connection the flag is just stored, for ApplySocketOptions to put on a later
    // stream. With one, the socket has the last word: if it refuses, the old flag is put back, so
    // that GetAttribute does not report an option the stream never took.
    if (connection_ && !(attribute == VI_ATTR_TCPIP_NODELAY
                             ? connection_->SetOption(IPPROTO_TCP, TCP_NODELAY, option ? 1 : 0)
                             : connection_->SetOption(SOL_SOCKET, SO_KEEPALIVE, option ? 1 : 0))) {
        option = previous;
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    return VI_SUCCESS;
}

} // namespace k2260::visa
