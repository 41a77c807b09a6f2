// An open INSTR or SOCKET session: its attributes and its message I/O over one TCP stream.
//
// A mapped GPIB or VXI resource behaves as the bus would: each viWrite is one whole message
// (a line feed is added when the buffer does not end in one, as END would mark it), and a line
// feed ending a reply is END, so a read ends there with VI_SUCCESS. A SOCKET resource writes
// the bytes as given and has no END: a read ends on the termination character when it is
// enabled (VI_SUCCESS_TERM_CHAR), when `count` bytes arrived (VI_SUCCESS_MAX_CNT), or at the
// time-out (VI_ERROR_TMO, with the bytes that did arrive). The time-out bounds the whole read,
// however the bytes trickle in. Bytes beyond the end of a read stay buffered for the next one,
// so a read that finds its terminator in the buffer makes no system call; a write drops them,
// as a device drops an unread response when a new message comes.
//
// Once the peer has closed the link or the link failed, reads and writes answer
// VI_ERROR_CONN_LOST at once until Clear() reconnects.
//
// A VXI-11 resource (TCPIP INSTR, or a mapped name whose endpoint is one) goes over its link
// instead: END and the termination character are the device's, and viReadSTB and viClear are
// the link's own device_readstb and device_clear.
#pragma once

#include "FormatScan.h"
#include "ResourceMap.h"
#include "TcpConnection.h"
#include "Vxi11Link.h"
#include "visa.h"

#include <cstdarg>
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
    // Drops buffered and already-arrived input; VI_ERROR_TMO when the peer kept sending for
    // the whole time-out.
    ViStatus DiscardInput();
    // viClear. VXI-11: the link's device_clear. Socket: closes the connection and opens a new
    // one to the same endpoint, the attributes kept: the reply to an abandoned exchange can then
    // never arrive. VI_ERROR_RSRC_NFOUND (refused) or VI_ERROR_CONN_LOST (no answer) when the
    // peer is gone; the session then stays lost.
    ViStatus Clear();
    // viAssertTrigger with VI_TRIG_PROT_DEFAULT. VXI-11: device_trigger. A mapped GPIB or VXI
    // resource on a raw socket, or a SOCKET with VI_ATTR_IO_PROT VI_PROT_4882_STRS: "*TRG".
    // A plain SOCKET cannot be triggered: VI_ERROR_NSUP_OPER.
    ViStatus AssertTrigger();
    // An exclusive lock: the VXI-11 device's lock, nested as VISA counts them. A raw socket has
    // no lock to take: VI_ERROR_NSUP_OPER.
    ViStatus Lock(ViUInt32 timeout);
    ViStatus Unlock();
    // viSetBuf: reads and writes are never held back, so a size is only recorded.
    ViStatus SetBufferSize(ViUInt16 mask, ViUInt32 size);

    // Formatted I/O. A formatted write goes out as one message at once; a formatted read takes
    // one message at a time into the session's read buffer (see FormatScan.h).
    ViStatus Print(const char* format, va_list* arguments);
    ViStatus Scan(const char* format, va_list* arguments);
    // viQueryf: what is left of an earlier reply is dropped before the query goes out.
    ViStatus Query(const char* writeFormat, const char* readFormat, va_list* arguments);
    // viBufRead: the formatted read buffer first, then the device.
    ViStatus BufferedRead(ViByte* data, ViUInt32 count, ViUInt32& read);
    // viTerminate: the read, write or status-byte query running on the session now (on another
    // thread) ends at once with VI_ERROR_ABORT. On a socket the session is lost until Clear()
    // reconnects, so the abandoned reply can never arrive; a VXI-11 link aborts the call on
    // its abort channel and stays usable. Nothing running: nothing happens.
    ViStatus Terminate();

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
    // Marks the link lost when the status says so and passes the status on.
    ViStatus Noting(ViStatus status);
    ViStatus GetStringAttribute(ViAttr attribute, void* value) const;
    ViStatus GetTcpipAttribute(ViAttr attribute, void* value) const;
    ViStatus SetTcpipAttribute(ViAttr attribute, ViAttrState value);
    // The socket options a SOCKET session was asked for, again after a reconnection.
    void ApplySocketOptions();
    ViStatus FillScanBuffer(std::string& chunk, bool& ended);
    bool IsTcpip() const;
    bool IsSocket() const;
    // Runs one transfer on the socket so that Terminate can end it.
    template <class Transfer>
    ViStatus Terminable(Transfer transfer);
    // "*STB?" on the socket and its reply.
    ViStatus AskStatusByte(ViUInt16& statusByte);
    void ReplaceConnection(std::unique_ptr<TcpConnection> connection);

    const MappedResource resource_;
    std::mutex io_;
    // Guards the connection's replacement and the flags below against Terminate, which runs
    // on another thread while a transfer holds io_.
    std::mutex terminate_;
    bool transferring_ = false;
    bool terminated_ = false;
    std::unique_ptr<TcpConnection> connection_; // socket resources; null while lost
    std::unique_ptr<Vxi11Link> link_;           // VXI-11 resources
    std::vector<ViByte> input_;                 // received, from inputStart_ to inputEnd_ unread
    std::size_t inputStart_ = 0;
    std::size_t inputEnd_ = 0;

    ViUInt32 timeout_ = 2000;
    ViUInt8 termChar_ = 0x0A;
    bool termCharEnabled_ = false;
    bool sendEnd_ = true;
    bool suppressEnd_ = false;
    ViUInt16 ioProtocol_ = VI_PROT_NORMAL;
    bool noDelay_ = true;
    bool keepAlive_ = false;
    ViUInt32 lockCount_ = 0;
    ViUInt32 readBufferSize_ = 4096;
    ViUInt32 writeBufferSize_ = 4096;

    std::mutex formatted_; // held around a whole formatted call, before io_
    ScanBuffer scan_;
};

} // namespace k2260::visa
