// What VISA reports about a LAN resource's host without a connection to ask: its address as
// digits and its name.
#pragma once

#include <string>

namespace k2260::visa {

// The first address the host resolves to, as digits; empty when it does not resolve.
std::string NumericAddressOf(const std::string& host);

// The host's name: as given when it is a name, else the name its address resolves back to;
// empty when there is none.
std::string HostNameOf(const std::string& host);

} // namespace k2260::visa
