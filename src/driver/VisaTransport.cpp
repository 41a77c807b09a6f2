#include "VisaTransport.h"

#include "BusTrace.h"

#include <algorithm>

namespace k2260::driver {
namespace {

using Clock = std::chrono::steady_clock;

// Changes the session's time-out for a while and puts the session's own value back.
class TemporaryTimeout {
public:
    TemporaryTimeout(const VisaEntries& visa, ViSession session) : visa_(visa), session_(session) {}
    ~TemporaryTimeout() {
        if (changed_) {
            visa_.setAttribute(session_, VI_ATTR_TMO_VALUE, own_);
        }
    }
    TemporaryTimeout(const TemporaryTimeout&) = delete;
    TemporaryTimeout& operator=(const TemporaryTimeout&) = delete;

    // The session's own time-out, read once.
    ViStatus Own(ViUInt32& timeout) {
        if (!known_) {
            if (const ViStatus status = visa_.getAttribute(session_, VI_ATTR_TMO_VALUE, &own_);
                status < 0) {
                return status;
            }
            known_ = true;
        }
        timeout = own_;
        return VI_SUCCESS;
    }
    ViStatus Set(ViUInt32 timeout) {
        ViUInt32 own = 0;
        if (const ViStatus status = Own(own); status < 0) {
            return status;
        }
        changed_ = true;
        return visa_.setAttribute(session_, VI_ATTR_TMO_VALUE, timeout);
    }

private:
    const VisaEntries& visa_;
    ViSession session_;
    ViUInt32 own_ = 0;
    bool known_ = false;
    bool changed_ = false;
};

// What is left of the session's time-out since `start`; zero once it has passed.
ViStatus TimeLeft(TemporaryTimeout& timeout, Clock::time_point start, ViUInt32& left) {
    ViUInt32 own = 0;
    if (const ViStatus status = timeout.Own(own); status < 0) {
        return status;
    }
    if (own == VI_TMO_INFINITE) {
        left = own;
        return VI_SUCCESS;
    }
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(
        start + std::chrono::milliseconds(own) - Clock::now());
    left = static_cast<ViUInt32>(std::clamp<long long>(remaining.count(), 0, own));
    return VI_SUCCESS;
}

} // namespace

ViStatus VisaTransport::BringInStep() {
    if (inStep_) {
        return VI_SUCCESS;
    }
    const TracedCall call;
    std::string discarded;
    ViStatus status = visa_.clear(session_);
    // A VISA that cannot clear this kind of session still lets the driver drop what arrived.
    if (status == VI_ERROR_NSUP_OPER) {
        status = VI_SUCCESS;
    }
    if (status >= 0) {
        status = DiscardInput(call.Active() ? &discarded : nullptr);
    }
    call.Report(session_, KVX2260_TRACE_CLEAR, discarded, status);
    if (status < 0) {
        return status;
    }
    inStep_ = true;
    return VI_SUCCESS;
}

ViStatus VisaTransport::DiscardInput(std::string* discarded) {
    const auto start = Clock::now();
    TemporaryTimeout timeout(visa_, session_);
    if (const ViStatus status = timeout.Set(VI_TMO_IMMEDIATE); status < 0) {
        return status;
    }
    ViByte chunk[4096];
    for (;;) {
        ViUInt32 count = 0;
        const ViStatus status = visa_.read(session_, chunk, sizeof chunk, &count);
        if (discarded && discarded->size() < Reply::kMaxKept) {
            discarded->append(reinterpret_cast<const char*>(chunk), count);
        }
        if (status == VI_ERROR_TMO && count == 0) {
            return VI_SUCCESS;
        }
        if (status < 0 && status != VI_ERROR_TMO) {
            return status;
        }
        // The session's time-out bounds the discarding too: a peer may stream forever.
        ViUInt32 left = 0;
        if (const ViStatus bound = TimeLeft(timeout, start, left); bound < 0 || left == 0) {
            return bound < 0 ? bound : VI_ERROR_TMO;
        }
    }
}

ViStatus VisaTransport::Send(const Message& message) {
    if (const ViStatus status = BringInStep(); status < 0) {
        return status;
    }
    exchangeStart_ = Clock::now();
    const ViStatus status = message.body.empty() ? Write(message.head) : WriteInPieces(message);
    if (status < 0) {
        // Part of the message may have reached the instrument.
        inStep_ = false;
    }
    return status;
}

// Without END after the first pieces, so that a bus that frames each write (GPIB, VXI-11)
// still sees one message. On a socket END means nothing and a VISA may refuse the setting:
// its status is not the message's.
ViStatus VisaTransport::WriteInPieces(const Message& message) {
    visa_.setAttribute(session_, VI_ATTR_SEND_END_EN, VI_FALSE);
    ViStatus status = Write(message.head);
    if (status >= 0) {
        status = Write(message.body);
    }
    visa_.setAttribute(session_, VI_ATTR_SEND_END_EN, VI_TRUE);
    return status < 0 ? status : Write(message.tail);
}

ViStatus VisaTransport::Write(std::string_view bytes) {
    ViUInt32 written = 0;
    const TracedCall call;
    // viWrite takes a non-const buffer but only reads it.
    ViStatus status =
        visa_.write(session_, reinterpret_cast<ViBuf>(const_cast<char*>(bytes.data())),
                    static_cast<ViUInt32>(bytes.size()), &written);
    call.Report(session_, KVX2260_TRACE_WRITE, bytes, status);
    if (status >= 0 && written != bytes.size()) {
        status = VI_ERROR_IO;
    }
    return status < 0 ? status : VI_SUCCESS;
}

ViStatus VisaTransport::Receive(Reply& reply) {
    reply = Reply{};
    // The session's time-out bounds the whole reply, not each read, or a peer that keeps
    // filling the buffer without a line end would keep the driver reading forever. Only such
    // a reply needs a second read, so a short one costs nothing for this.
    TemporaryTimeout timeout(visa_, session_);
    ViByte chunk[4096];
    for (bool first = true;; first = false) {
        ViUInt32 count = 0;
        ViStatus status = VI_SUCCESS;
        if (!first) {
            ViUInt32 left = 0;
            status = TimeLeft(timeout, exchangeStart_, left);
            if (status >= 0) {
                status = left == 0 ? VI_ERROR_TMO : timeout.Set(left);
            }
        }
        if (status >= 0) {
            const TracedCall call;
            status = visa_.read(session_, chunk, sizeof chunk, &count);
            call.Report(session_, KVX2260_TRACE_READ,
                        std::string_view(reinterpret_cast<const char*>(chunk), count), status);
        }
        if (status < 0) {
            inStep_ = false;
            return status;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(chunk), count);
        const std::size_t room = Reply::kMaxKept - reply.text.size();
        reply.text.append(bytes.substr(0, room));
        reply.overflowed = reply.overflowed || bytes.size() > room;
        // Of every chunk, not only those past the limit: the last read may be a short one,
        // and the ';' before the chained register then lies in the one before it.
        reply.tail.append(
            bytes.substr(bytes.size() > Reply::kTailSize ? bytes.size() - Reply::kTailSize : 0));
        if (reply.tail.size() > Reply::kTailSize) {
            reply.tail.erase(0, reply.tail.size() - Reply::kTailSize);
        }
        // Only a filled buffer means the reply goes on; the termination character or END ends
        // it.
        if (status != VI_SUCCESS_MAX_CNT) {
            return VI_SUCCESS;
        }
    }
}

ViStatus VisaTransport::ReadStatusByte(ViUInt16& statusByte) {
    if (const ViStatus status = BringInStep(); status < 0) {
        return status;
    }
    const ViStatus status = visa_.readSTB(session_, &statusByte);
    if (status < 0) {
        inStep_ = false;
    }
    return status;
}

} // namespace k2260::driver
