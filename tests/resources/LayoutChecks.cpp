/*
 * Measures dialog templates and returns each problem as a readable message, so an empty vector
 * means that nothing was found. LayoutFaults reduces controls to their closed boxes and compares
 * them with Contains and Overlap, while the caller's Allowances excuse planned overlaps.
 * TextFitFaults sets the estimates of TextWidth, LineCount and TextMargin against a control's own
 * width and height. Both name the control through Describe, and no state is kept between calls.
 */
#include "LayoutChecks.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace layout {

Box ClosedBox(const gui::ControlTemplate& control) {
    const bool combo = control.kind == gui::ControlKind::DropDownList ||
                       control.kind == gui::ControlKind::DropDown;
    // A combo with a template height below 12 keeps that smaller height. A drop-down list at y 10
    // with height 80 gets a box from 10 to 22.
    const int height = combo ? std::min(control.height, kClosedComboHeight) : control.height;
    return {control.x, control.y, control.x + control.width, control.y + height};
}

bool Overlap(const Box& a, const Box& b) {
    // The comparisons are strict, so a box that ends at 22 and one that starts at 22 touch without
    // overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const Box& outer, const Box& inner) {
    // Shared edges count as inside, so a box also contains itself.
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

double TextWidth(const std::string& text) {
    double widest = 0;
    double width = 0;
    for (const char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if (c == '&') {
            continue; // access-key marker, not drawn
        } else if (std::strchr(" iljtfrI.:,;'!|()", c) != nullptr) {
            // The narrow and wide sets are tested before the capitals, so 'I' counts 2 and 'M'
            // counts 5 instead of 4.
            width += 2;
        } else if (std::strchr("mwMW", c) != nullptr) {
            width += 5;
        } else if (c >= 'A' && c <= 'Z') {
            width += 4;
        } else {
            width += 3.5;
        }
    }
    // The last line has no line break after it to fold it in, so it is compared here. "Hz." gives
    // 4 + 3.5 + 2 = 9.5.
    return std::max(widest, width);
}

int LineCount(const std::string& text) {
    // An empty text counts as one line, and a trailing line break adds another.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int TextMargin(gui::ControlKind kind) {
    switch (kind) {
    case gui::ControlKind::PushButton:
        return 6; // bevel and inner padding
    case gui::ControlKind::CheckBox:
        return 12; // the box and its gap
    case gui::ControlKind::GroupBox:
        return 8; // caption inset from the frame's corner
    default:
        return 0;
    }
}

std::string Describe(const gui::ControlTemplate& control) {
    std::ostringstream name;
    if (control.id != -1) {
        name << control.id;
    } else {
        name << '"' << control.text << '"';
    }
    name << " at " << control.x << ',' << control.y << ' ' << control.width << 'x'
         << control.height;
    return name.str();
}

namespace {

bool Listed(const std::vector<int>& ids, int id) {
    // Controls without an id share -1, so listing it must not turn them all into containers.
    return id != -1 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool MayHold(const gui::ControlTemplate& outer, const gui::ControlTemplate& inner,
             const Allowances& allowances) {
    const bool container =
        outer.kind == gui::ControlKind::GroupBox || Listed(allowances.containers, outer.id);
    // Containment must be complete: a control that sticks out of its group box still counts as
    // overlapping it.
    return container && Contains(ClosedBox(outer), ClosedBox(inner));
}

bool SharePlace(const gui::ControlTemplate& a, const gui::ControlTemplate& b,
                const Allowances& allowances) {
    for (const auto& [first, second] : allowances.sharedPlaces) {
        if ((a.id == first && b.id == second) || (a.id == second && b.id == first)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> LayoutFaults(const gui::DialogTemplate& dialog,
                                      const Allowances& allowances) {
    std::vector<std::string> faults;
    const Box client{0, 0, dialog.width, dialog.height};
    for (const auto& control : dialog.controls) {
        // The two checks in this loop are independent, so one control can yield both messages.
        if (control.width <= 0 || control.height <= 0) {
            faults.push_back(Describe(control) + " has no size");
        }
        if (!Contains(client, ClosedBox(control))) {
            faults.push_back(Describe(control) + " lies outside the dialog");
        }
    }
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself. MayHold is asked
        // both ways because either control may be the frame.
        for (size_t j = i + 1; j < dialog.controls.size(); ++j) {
            const auto& a = dialog.controls[i];
            const auto& b = dialog.controls[j];
            if (!Overlap(ClosedBox(a), ClosedBox(b)) || MayHold(a, b, allowances) ||
                MayHold(b, a, allowances) || SharePlace(a, b, allowances)) {
                continue;
            }
            faults.push_back(Describe(a) + " overlaps " + Describe(b));
        }
    }
    return faults;
}

std::vector<std::string> TextFitFaults(const gui::DialogTemplate& dialog) {
    constexpr int kLineHeight = 8;
    std::vector<std::string> faults;
    for (const auto& control : dialog.controls) {
        if (control.text.empty() || control.kind == gui::ControlKind::OwnerDrawButton) {
            continue;
        }
        // A push button "&Save" needs 14.5 for its letters plus 6, so a width of 20 fails and 21
        // passes.
        const double needed = TextWidth(control.text) + TextMargin(control.kind);
        if (needed > control.width) {
            faults.push_back(Describe(control) + " needs " + std::to_string(needed) + " wide");
        }
        // This uses the template height, not the closed one. Two lines need 16 units. Group boxes
        // skip this test but not the width test.
        if (LineCount(control.text) * kLineHeight > control.height &&
            control.kind != gui::ControlKind::GroupBox) {
            faults.push_back(Describe(control) + " is too low for its lines");
        }
    }
    return faults;
}

} // namespace layout
