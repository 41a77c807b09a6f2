#pragma once

#include "platform/gui/Templates.h"

#include <string>
#include <utility>
#include <vector>

namespace layout {

// A control's rectangle in dialog units, right and bottom exclusive. Drop-down lists count
// with their closed height only: the dropped list lies over other controls by design.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline constexpr int kClosedComboHeight = 12;

Box ClosedBox(const gui::ControlTemplate& control);
bool Overlap(const Box& a, const Box& b);
bool Contains(const Box& outer, const Box& inner);

// Width in dialog units that an 8-point sans-serif text needs, estimated per character class
// (blank and narrow letters 2, capitals 4, wide letters 5, others 3.5); the widest line counts.
double TextWidth(const std::string& text);
int LineCount(const std::string& text);

// The room a control's own decoration takes beside its text.
int TextMargin(gui::ControlKind kind);

// A short name for messages: the id, or the text of an unnamed control.
std::string Describe(const gui::ControlTemplate& control);

// What a panel's layout check allows: controls that contain others by design (frames, with
// group boxes always allowed to hold what lies wholly inside them), and pairs of controls that
// share one place and are never visible together.
struct Allowances {
    std::vector<int> containers;
    std::vector<std::pair<int, int>> sharedPlaces;
};

// Every fault of the layout: a control outside the dialog, or two controls that overlap
// without an allowance.
std::vector<std::string> LayoutFaults(const gui::DialogTemplate& dialog,
                                      const Allowances& allowances);

// Every text control whose text does not fit its rectangle.
std::vector<std::string> TextFitFaults(const gui::DialogTemplate& dialog);

} // namespace layout
