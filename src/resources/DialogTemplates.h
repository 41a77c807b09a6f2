#pragma once

#include "platform/gui/Templates.h"

#include <vector>

namespace resources {

// The dialog templates by id: every control with its id (-1 for labels and group boxes the
// code never addresses), kind, place and size in dialog units, style and text. Throws
// std::out_of_range for an id the resource file lacks.
const gui::DialogTemplate& DialogResource(int id);

// The ids of every template, ascending.
std::vector<int> DialogResourceIds();

} // namespace resources
