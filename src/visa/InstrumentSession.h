// An open INSTR or SOCKET session: its attributes and its message I/O over one TCP stream.
//
// A mapped GPIB or VXI resource behaves as the bus would: each viWrite is one whole message
// (a line feed is added when the buffer does not end in one, as END would mark it), and a line
// feed ending a reply is END, so a read ends there with VI_SUCCESS. A SOCKET resource writes
// the bytes as given and has no END: a read ends on the termination character when it is
// enabled (VI_SUCCESS_TERM_CHAR), when `count` bytes arrived (VI_SUCCESS_MAX_CNT), or at the
// time-out (VI_ERROR_TMO, with the bytes that did arrive). Bytes beyond the end of a read stay
// buffered for the next one.
//
// A VXI-11 resource (TCPIP INSTR, or a mapped name whose endpoint is one) goes over its link
// instead: END and the termination character are the device's, and viReadSTB and viClear are
// the link's own device_readstb and device_clear.
#pragma once

#include "ResourceMap.h"
#include "TcpConnection.h"
#include "Vxi11Link.h"
#include "visa.h"

#include <memory>
#include <mutex>
#include <vector>

namespace k2260::visa {

class InstrumentSession {
public:
    InstrumentSession(MappedResource resource, std::unique_ptr<TcpConnection> connection);
    InstrumentSession(MappedResource resource, std::unique_ptr<Vxi11Link> link);

    ViStatus GetAttribute(ViAttr attribute, void* value);
    ViStatus SetAttribute(ViAttr attribute, ViAttrState value);
    ViStatus Write(const ViByte* data, ViUInt32 count, ViUInt32& written);
    ViStatus Read(ViByte* data, ViUInt32 count, ViUInt32& read);
    // Asks "*STB?" (the serial poll of a message-based instrument on a stream) and parses it.
    ViStatus ReadStatusByte(ViUInt16& statusByte);
    // Drops buffered and already-arrived input.
    void DiscardInput();
    // viClear: a VXI-11 device_clear; on a socket, drops the input.
    ViStatus Clear();

private:
    struct Terminators {
        bool endOnLineFeed;
        bool termCharEnabled;
        ViUInt8 termChar;
    };

    bool FramesMessages() const;
    ViStatus ReadUntil(ViByte* data, ViUInt32 count, const Terminators& terminators,
                       const Deadline& deadline, ViUInt32& read);
    ViStatus WriteLocked(const ViByte* data, ViUInt32 count, const Deadline& deadline,
                         ViUInt32& written);

    const MappedResource resource_;
    std::mutex io_;
    std::unique_ptr<TcpConnection> connection_;
    std::unique_ptr<Vxi11Link> link_;
    std::vector<ViByte> input_;
    std::size_t inputStart_ = 0;

    ViUInt32 timeout_ = 2000;
    ViUInt8 termChar_ = 0x0A;
    bool termCharEnabled_ = false;
    bool sendEnd_ = true;
    bool suppressEnd_ = false;
};

} // namespace k2260::visa
