// The resource behind a name, as viOpen and viParseRsrc find it.
#pragma once

#include "ResourceMap.h"
#include "visatype.h"

namespace k2260::visa {

// A mapped resource, or any well-formed SOCKET or TCPIP INSTR name (the latter's core port
// then comes from the host's portmapper). VI_ERROR_INV_RSRC_NAME for a malformed name,
// VI_ERROR_RSRC_NFOUND for a GPIB or VXI name the map does not give.
ViStatus ResolveResource(const char* text, MappedResource& resource);

} // namespace k2260::visa
