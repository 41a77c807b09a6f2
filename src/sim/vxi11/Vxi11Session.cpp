/*
 * Turns a connection's bytes into queued call records and answers them in order: Receive fills
 * calls_, and Process moves the links on, settles the pending device_read and then handles calls
 * until something holds it up. A pending read holds back the calls behind it. Replies gather in
 * channel_.output, whose size throttles both handling and input. Since pending_ is counted in
 * services_.pendingReads, it is set and reset through Await and ClearPending.
 */
#include "vxi11/Vxi11Session.h"

#include "commands/Device.h"
#include "vxi11/RpcCall.h"
#include "vxi11/Vxi11Procedures.h"

namespace k2260sim {

namespace {

constexpr size_t kMaxQueuedCalls = 16;
constexpr size_t kOutputHighWater = 2 * Device::kMaxResponseLength;
// Room for the call header, credentials and the other arguments beside the data.
constexpr size_t kMaxCoreRecord = vxi11::kMaxReceiveSize + 1024;
constexpr size_t kMaxSmallRecord = 1024;

} // namespace

Vxi11Session::Vxi11Session(Channel& channel, vxi11::Service service, Vxi11Services& services)
    : channel_(channel), service_(service), services_(services),
      reader_(service == vxi11::Service::kCore ? kMaxCoreRecord : kMaxSmallRecord) {}

Vxi11Session::~Vxi11Session() {
    ClearPending();
    services_.links.EraseOwnedBy(*this);
}

void Vxi11Session::Receive(std::string_view bytes) {
    std::vector<std::string> records;
    const bool framed = reader_.Feed(bytes, records);
    for (std::string& record : records) {
        calls_.push_back(std::move(record));
    }
    if (!framed) {
        // The calls that did arrive whole are still answered; nothing after them is.
        channel_.inputEnded = true;
    }
}

void Vxi11Session::Process(Clock::time_point now) {
    const bool linksGoOn = services_.links.EachOwnedBy(*this, [&](Vxi11Link& link) {
        // A finished link ends the connection once the output is empty, so the last reply is sent
        // first.
        return link.Process(services_.path, now) && !(link.Finished() && channel_.output.empty());
    });
    if (!linksGoOn) {
        // Closing waits until the walk has ended because Close erases the links being walked.
        Close();
        return;
    }
    // AnswerRead stands before the empty check so that a read is settled even with no call queued.
    // It is asked again after each call, since that call may have been a device_read.
    while (!channel_.closed && AnswerRead(now) && !calls_.empty() &&
           channel_.output.size() < kOutputHighWater && HandleCall(now)) {
    }
    // A peer that closed its sending side still gets the replies to what it sent.
    if (channel_.inputEnded && calls_.empty() && !pending_ && channel_.output.empty()) {
        Close();
    }
}

// True means no read stands in the way of the next call, whether there was none or it has just
// been answered.
bool Vxi11Session::AnswerRead(Clock::time_point now) {
    if (!pending_) {
        return true;
    }
    Vxi11Link* link = services_.links.Own(*this, pending_->link);
    if (link == nullptr) {
        CompleteRead(vxi11::kInvalidLink);
    } else if (link->MessageAvailable()) {
        // Copied because ClearPending resets pending_.
        const PendingRead read = *pending_;
        ClearPending();
        const Vxi11Link::Piece piece = link->Read(read.requestSize, read.termChar);
        XdrEncoder results;
        results.Signed(vxi11::kNoError).Signed(piece.reason).Opaque(piece.data);
        channel_.output += SuccessReply(read.xid, results);
    } else if ((pending_->deadline && now >= *pending_->deadline) || channel_.inputEnded) {
        // A peer that has gone cannot be waited for: it gets its time-out at once.
        CompleteRead(vxi11::kIoTimeout);
    } else {
        return false;
    }
    return true;
}

bool Vxi11Session::HandleCall(Clock::time_point now) {
    RpcCall call;
    switch (ParseCall(calls_.front(), call)) {
    case CallCheck::kOk:
        if (!RunCall(*this, services_, call, now)) {
            // The record stays at the front and is tried again on a later Process.
            return false;
        }
        break;
    case CallCheck::kNotACall:
        break;
    case CallCheck::kUnreadable:
        Close();
        return false;
    case CallCheck::kWrongRpcVersion:
        channel_.output += RpcMismatchReply(call.xid);
        break;
    case CallCheck::kBadCredentials:
        channel_.output += BadCredentialsReply(call.xid);
        break;
    }
    // The record is dropped this late because call.arguments views it.
    if (!channel_.closed) {
        calls_.pop_front();
    }
    return !channel_.closed;
}

bool Vxi11Session::WantsInput() const {
    return calls_.size() < kMaxQueuedCalls && channel_.output.size() < kOutputHighWater;
}

std::optional<Session::Clock::time_point> Vxi11Session::NextDue() const {
    std::optional<Clock::time_point> next = services_.links.NextDue(*this);
    // The earlier of the links' next delayed reply and the read's deadline is the one reported.
    if (pending_ && pending_->deadline && (!next || *pending_->deadline < *next)) {
        next = pending_->deadline;
    }
    return next;
}

bool Vxi11Session::HoldsReply() const {
    return services_.links.NextDue(*this).has_value();
}

void Vxi11Session::Await(const PendingRead& read) {
    // A read that replaces a pending one must not be counted twice.
    if (!pending_) {
        ++services_.pendingReads;
    }
    pending_ = read;
}

void Vxi11Session::EndRead(int32_t link, int32_t error) {
    // Reached from the abort channel; a read on another link goes on waiting.
    if (pending_ && pending_->link == link) {
        CompleteRead(error);
    }
}

void Vxi11Session::Close() {
    channel_.closed = true;
    services_.links.EraseOwnedBy(*this);
}

void Vxi11Session::CompleteRead(int32_t error) {
    XdrEncoder results;
    results.Signed(error).Signed(0).Opaque({});
    // The xid has to be used before ClearPending drops it.
    channel_.output += SuccessReply(pending_->xid, results);
    ClearPending();
}

void Vxi11Session::ClearPending() {
    if (pending_) {
        --services_.pendingReads;
        pending_.reset();
    }
}

} // namespace k2260sim
