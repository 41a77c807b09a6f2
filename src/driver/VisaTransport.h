// The transport over a VISA session whose termination character is the line feed and enabled
// (kvx2260_init sets both), using the vi* entries of the VISA library the process loaded.
#pragma once

#include "Transport.h"

namespace k2260::driver {

class VisaTransport final : public Transport {
public:
    explicit VisaTransport(ViSession session) : session_(session) {}

    ViStatus Send(std::string_view message) override;
    ViStatus Receive(Reply& reply) override;

private:
    ViSession session_;
};

} // namespace k2260::driver
