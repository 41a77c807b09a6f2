// Texts for the driver's own statuses; VISA's statuses are described by viStatusDesc.
#pragma once

#include "visatype.h"

namespace k2260::driver {

// nullptr for a status that is not the driver's own.
const char* DriverStatusText(ViStatus status);

} // namespace k2260::driver
