#pragma once

#include "platform/gui/Control.h"

#include <string>
#include <vector>

namespace liststest {

// The lines a list box shows, in order.
inline std::vector<std::string> ListBoxLines(const gui::Control& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        std::string text;
        list.ItemText(i, text);
        lines.push_back(text);
    }
    return lines;
}

} // namespace liststest
