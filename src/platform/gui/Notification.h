#pragma once

namespace gui {

// What a control tells its dialog.
enum class Notification {
    Clicked,          // buttons and check boxes (after the check state changed)
    DoubleClicked,    // list boxes
    SelectionChanged, // lists: the operator chose another entry
    TextChanged,      // edit fields and drop-down edit fields: the operator changed the text
    FocusLost,        // edit fields
    ScrollLineUp,     // vertical scroll bar: upper arrow
    ScrollLineDown,   // vertical scroll bar: lower arrow
    ScrollEnd         // vertical scroll bar: the arrow was released
};

// Why an owner-drawn button is asked to draw itself.
enum class DrawAction {
    Entire,    // the whole control must be drawn (exposed, repaint requested)
    Selection, // the pressed state changed
    Focus      // the focus state changed
};

struct DrawItemState {
    DrawAction action = DrawAction::Entire;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};

} // namespace gui
