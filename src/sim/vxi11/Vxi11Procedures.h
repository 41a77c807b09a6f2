// The procedures of the VXI-11 core and abort channels and of the portmapper, one function
// each, found through one table by service and procedure number.
#pragma once

#include "vxi11/RpcCall.h"
#include "vxi11/Vxi11Session.h"

namespace k2260sim {

// Runs a well-formed call that came on `session` and queues its reply (a device_read's comes
// when it can); false when the call must wait and stays queued (device_write to a busy link).
bool RunCall(Vxi11Session& session, Vxi11Services& services, const RpcCall& call,
             Session::Clock::time_point now);

} // namespace k2260sim
