// The description viStatusDesc gives for each status our library answers.
#pragma once

#include "visatype.h"

namespace k2260::visa {

// nullptr for a status this library never answers.
const char* StatusText(ViStatus status);

} // namespace k2260::visa
