// The transport over a VISA session whose termination character is the line feed and enabled
// (kvx2260_init sets both).
//
// An exchange that was abandoned (a failed write or read, a time-out, or a reply the caller
// found to be no answer to its question) leaves the link out of step: a late reply may still
// arrive. Before anything else is written on such a session the transport clears it (viClear,
// which our VISA does by reopening the connection and a VXI-11 device by device_clear) and
// drops whatever input is left, so a late reply is never taken for a later answer.
#pragma once

#include "Transport.h"
#include "VisaLibrary.h"

#include <chrono>
#include <string>

namespace k2260::driver {

class VisaTransport final : public Transport {
public:
    VisaTransport(const VisaEntries& visa, ViSession session, bool inStep)
        : visa_(visa), session_(session), inStep_(inStep) {}

    ViStatus Send(const Message& message) override;
    ViStatus Receive(Reply& reply) override;
    ViStatus ReadStatusByte(ViUInt16& statusByte) override;

    bool InStep() const { return inStep_; }

private:
    ViStatus BringInStep();
    ViStatus Write(std::string_view bytes);
    ViStatus WriteInPieces(const Message& message);
    // The discarded bytes go to `discarded` when it is given.
    ViStatus DiscardInput(std::string* discarded);

    const VisaEntries& visa_;
    ViSession session_;
    bool inStep_;
    // Where the exchange began: the session's time-out bounds it as a whole.
    std::chrono::steady_clock::time_point exchangeStart_{};
};

} // namespace k2260::driver
