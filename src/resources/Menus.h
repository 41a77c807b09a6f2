#pragma once

#include "platform/gui/Templates.h"

namespace resources {

// The menu resources by id; throws std::out_of_range for an id the resource file lacks.
const gui::Menu& MenuResource(int id);

} // namespace resources
