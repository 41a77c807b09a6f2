// Asks a host's portmapper (program 100000 version 2 on port 111, over TCP) where an RPC
// program listens. No portmapper or no such program: VI_ERROR_RSRC_NFOUND.
#pragma once

#include "Deadline.h"
#include "visatype.h"

#include <cstdint>
#include <string>

namespace k2260::visa {

ViStatus QueryPortmapper(const std::string& host, std::uint32_t program, std::uint32_t version,
                         const Deadline& deadline, std::uint16_t& port);

} // namespace k2260::visa
