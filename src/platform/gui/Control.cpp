/*
 * Holds the state of a dialog's control and works with or without a window: a change is stored
 * first, then passed to the peer if there is one. Operator actions pass AcceptsInput or are
 * dropped, except that OperatorLeave checks only the focus record and the dialog's destruction.
 * They change the state before they notify the dialog, so a handler reads the new values. Drawing
 * requests go through pendingAction_, which RequestDraw sets and the next Paint uses up.
 */
#include "platform/gui/Control.h"

#include "platform/gui/Application.h"
#include "platform/gui/Backend.h"
#include "platform/gui/ControlHandler.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/NullPainter.h"

#include <algorithm>

namespace gui {

namespace {

// Changes only A to Z ('Q' becomes 'q'); other bytes, such as those of UTF-8 sequences, stay as
// they are.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The order of a sorted list: case-insensitive, byte by byte after folding ASCII letters, so
// the order does not depend on the process locale.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, since a signed char would put bytes from 0x80 up before the ASCII
        // letters.
        return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
    });
}

} // namespace

Control::Control(Dialog& dialog, const ControlTemplate& templ)
    : dialog_(dialog), templ_(templ), text_(templ.text),
      visible_((templ.style & style::kHidden) == 0),
      enabled_((templ.style & style::kDisabled) == 0) {}

Control::~Control() = default;

void Control::SetText(std::string text) {
    text_ = std::move(text);
    // The old text is not compared, so setting the same text again still updates the peer and, for
    // an edit field, notifies again.
    Changed(ControlChange::Text);
    // Setting an edit field's text reports a change as typing does; panels rely on it (an
    // emptied name box disables the buttons that need a name).
    if (HasEditField()) {
        Notify(Notification::TextChanged);
    }
}

void Control::Show(bool visible) {
    visible_ = visible;
    Changed(ControlChange::Visible);
}

void Control::Enable(bool enabled) {
    enabled_ = enabled;
    // Forgets a press in progress, so a release that comes after the control is enabled again
    // sends no click.
    if (!enabled) {
        pressed_ = false;
    }
    Changed(ControlChange::Enabled);
}

void Control::SetChecked(bool checked) {
    checked_ = checked;
    Changed(ControlChange::Checked);
}

bool Control::HasFocus() const {
    if (peer_ != nullptr) {
        return peer_->HasFocus();
    }
    return dialog_.FocusedControl() == this;
}

// Moves the window's focus first, then the dialog's record. If the peer has already reported the
// move through OperatorFocus, the record matches and SetFocusTo does nothing more.
void Control::SetFocus() {
    if (peer_ != nullptr) {
        peer_->SetFocus();
    }
    dialog_.SetFocusTo(this);
}

int Control::AddString(std::string text) {
    auto where = items_.end();
    if ((templ_.style & style::kSorted) != 0) {
        // After the entries that compare equal, so equal names keep the order they came in.
        where = std::upper_bound(items_.begin(), items_.end(), text,
                                 [](const std::string& value, const Item& item) {
                                     return LessIgnoringCase(value, item.text);
                                 });
    }
    // Worked out before the insertion, which invalidates the iterator.
    const int position = static_cast<int>(where - items_.begin());
    items_.insert(where, Item{std::move(text), nullptr});
    // The selected entry stays selected when an insertion moves it.
    if (selection_ >= position) {
        // With entry 2 selected, an insertion at 1 or 2 makes it 3 and one at 3 leaves it alone.
        // No selection (-1) stays -1, as a position is at least 0.
        ++selection_;
    }
    Changed(ControlChange::Items);
    return position;
}

void Control::ResetContent() {
    items_.clear();
    selection_ = -1;
    Changed(ControlChange::Items);
    SyncComboText();
}

// The selection counts in the list as it stands after sorting: in a sorted list, "b" and "A" with
// selection 0 select "A". Item data of the old entries is dropped and the new ones start with
// nullptr. The dialog gets no notification.
void Control::SetStrings(std::vector<std::string> texts, int selection) {
    if ((templ_.style & style::kSorted) != 0) {
        std::stable_sort(texts.begin(), texts.end(), LessIgnoringCase);
    }
    items_.clear();
    items_.reserve(texts.size());
    for (std::string& text : texts) {
        items_.push_back(Item{std::move(text), nullptr});
    }
    selection_ = selection >= 0 && selection < Count() ? selection : -1;
    Changed(ControlChange::Items);
    SyncComboText();
}

// Leaves text untouched when it answers false; SyncComboText relies on that to show an empty text
// for no selection.
bool Control::ItemText(int position, std::string& text) const {
    if (position < 0 || position >= Count()) {
        return false;
    }
    text = items_[static_cast<size_t>(position)].text;
    return true;
}

void Control::SetItemData(int position, void* data) {
    if (position >= 0 && position < Count()) {
        items_[static_cast<size_t>(position)].data = data;
    }
}

void* Control::ItemData(int position) const {
    if (position < 0 || position >= Count()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(position)].data;
}

// A selection set by the program updates the shown text but sends no SelectionChanged; only
// OperatorSelect does that.
void Control::SetSelection(int position) {
    selection_ = (position >= 0 && position < Count()) ? position : -1;
    Changed(ControlChange::Selection);
    SyncComboText();
}

// The start is clamped first and then serves as the lower bound for the end, so the range is never
// reversed. For a text of 5 bytes, (2, -1) gives 2 to 5, (4, 1) gives the empty range 4 to 4, and
// (9, 9) gives 5 to 5.
void Control::SetEditSelection(int start, int end) {
    const int length = static_cast<int>(text_.size());
    editSelectionStart_ = std::clamp(start, 0, length);
    editSelectionEnd_ = (end < 0) ? length : std::clamp(end, editSelectionStart_, length);
    Changed(ControlChange::EditSelection);
}

std::string Control::Line(int line, int maxChars) const {
    if (line < 0 || maxChars <= 0) {
        return {};
    }
    size_t start = 0;
    for (int skipped = 0; skipped < line; ++skipped) {
        const size_t newline = text_.find('\n', start);
        if (newline == std::string::npos) {
            return {};
        }
        start = newline + 1;
    }
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) {
        end = text_.size();
    }
    // The check against start keeps an empty line from looking at the byte before it, which
    // belongs to the previous line or, at position 0, does not exist.
    if (end > start && text_[end - 1] == '\r') {
        --end;
    }
    return text_.substr(start, std::min(end - start, static_cast<size_t>(maxChars)));
}

void Control::SetHandler(ControlHandler* handler) {
    handler_ = handler;
    Changed(ControlChange::Handler);
}

void Control::Invalidate() {
    if (peer_ != nullptr) {
        peer_->Repaint(false);
    } else {
        RepaintNow();
    }
}

void Control::RepaintNow() {
    if (peer_ != nullptr) {
        peer_->Repaint(true);
    } else {
        // Without a window the handler still draws, into a painter that shows nothing, so its
        // drawing code runs and a waiting draw request is used up as it would be on screen.
        NullPainter painter;
        Paint(painter);
    }
}

Rect Control::ClientRect() const {
    return peer_ != nullptr ? peer_->ClientRect() : Rect{};
}

bool Control::Paint(Painter& painter) {
    if (handler_ == nullptr) {
        // With no handler nobody can take the partial request, so it is dropped rather than left
        // for a handler attached later.
        pendingAction_ = DrawAction::Entire;
        return false;
    }
    if (templ_.kind == ControlKind::OwnerDrawButton) {
        const DrawItemState state{pendingAction_, pressed_, HasFocus(), !enabled_};
        // Reset before the handler is called, so that a new request raised while it draws is not
        // wiped out afterwards.
        pendingAction_ = DrawAction::Entire;
        handler_->DrawItem(*this, painter, state);
        return true;
    }
    if (templ_.kind == ControlKind::Label) {
        return handler_->Paint(*this, painter);
    }
    return false;
}

// Sets the waiting request aside around an ordinary Paint: with Focus waiting, the handler is
// asked for Entire here and the next Paint still asks for Focus.
void Control::PaintEntire(Painter& painter) {
    const DrawAction waiting = pendingAction_;
    pendingAction_ = DrawAction::Entire;
    Paint(painter);
    pendingAction_ = waiting;
}

bool Control::PaintsItself() const {
    return handler_ != nullptr &&
           (templ_.kind == ControlKind::Label || templ_.kind == ControlKind::OwnerDrawButton);
}

// When the handler consumes the press, pressed_ stays false and the release that follows does
// nothing, so no Clicked is sent.
void Control::OperatorClick() {
    const Point centre{ClientRect().Width() / 2, ClientRect().Height() / 2};
    OperatorMouseDown(centre);
    OperatorMouseUp(centre, true);
}

void Control::OperatorMouseDown(Point point) {
    if (!AcceptsInput()) {
        return;
    }
    if (templ_.kind == ControlKind::OwnerDrawButton && handler_ != nullptr &&
        handler_->MouseDown(*this, point)) {
        return;
    }
    if (IsButtonKind()) {
        Press();
    } else {
        OperatorFocus();
    }
}

// Where the button was let go matters only through inside; a release outside ends the press
// without a click.
void Control::OperatorMouseUp(Point /*point*/, bool inside) {
    if (!AcceptsInput()) {
        return;
    }
    Release(inside);
}

void Control::OperatorDoubleClick(Point point) {
    if (!AcceptsInput()) {
        return;
    }
    if (templ_.kind == ControlKind::OwnerDrawButton && handler_ != nullptr &&
        handler_->DoubleClick(*this, point)) {
        return;
    }
    // Buttons take the second press of a double click as a plain press.
    if (IsButtonKind()) {
        Press();
    }
}

void Control::OperatorSpaceDown() {
    if (!AcceptsInput() || !IsButtonKind()) {
        return;
    }
    if (templ_.kind == ControlKind::OwnerDrawButton && handler_ != nullptr &&
        handler_->SpaceDown(*this)) {
        return;
    }
    Press();
}

void Control::OperatorSpaceUp() {
    if (!AcceptsInput()) {
        return;
    }
    Release(true);
}

void Control::OperatorSelect(int position) {
    if (!AcceptsInput() || !IsList() || position < 0 || position >= Count()) {
        return;
    }
    // Picking the entry a drop-down already shows changes nothing, so it tells nothing: a
    // handler that re-sent it would stop a running generator for no change at all.
    if (IsDropDown() && position == selection_ &&
        text_ == items_[static_cast<size_t>(position)].text) {
        return;
    }
    selection_ = position;
    Changed(ControlChange::Selection);
    SyncComboText();
    Notify(Notification::SelectionChanged);
}

// Sends SelectionChanged and then DoubleClicked, even when the entry was already selected, as the
// shortcut for the shown entry applies to drop-downs only.
void Control::OperatorDoubleClickItem(int position) {
    if (!AcceptsInput() || templ_.kind != ControlKind::ListBox || position < 0 ||
        position >= Count()) {
        return;
    }
    OperatorSelect(position);
    Notify(Notification::DoubleClicked);
}

void Control::OperatorType(std::string text) {
    if (!AcceptsInput() || !HasEditField() || (templ_.style & style::kReadOnly) != 0) {
        return;
    }
    // The focus moves before the text changes, so an edit field that loses it reports FocusLost
    // before this one reports TextChanged.
    OperatorFocus();
    // Stored directly, since SetText would send TextChanged itself and the notification below
    // would be a second one.
    text_ = std::move(text);
    Changed(ControlChange::Text);
    Notify(Notification::TextChanged);
}

// Moves only the dialog's record and does not ask the peer for the focus, unlike SetFocus.
void Control::OperatorFocus() {
    if (!AcceptsInput() || templ_.kind == ControlKind::Label ||
        templ_.kind == ControlKind::GroupBox || templ_.kind == ControlKind::Icon) {
        return;
    }
    dialog_.SetFocusTo(this);
}

void Control::OperatorLeave() {
    // Only the control that holds the focus can lose it; a toolkit that reports the loss after
    // the focus already moved on gets no second notification.
    if (dialog_.FocusedControl() == this && !dialog_.IsDestroying()) {
        dialog_.SetFocusTo(nullptr);
    }
}

void Control::OperatorScroll(Notification line) {
    if (!AcceptsInput() || templ_.kind != ControlKind::VerticalScrollBar ||
        (line != Notification::ScrollLineUp && line != Notification::ScrollLineDown)) {
        return;
    }
    Notify(line);
    Notify(Notification::ScrollEnd);
}

// Owner-drawn buttons are redrawn both on gaining and on losing the focus. FocusLost comes from
// plain edit fields only; a drop-down sends none, although it has an edit field too.
void Control::FocusChanged(bool gained) {
    if (templ_.kind == ControlKind::OwnerDrawButton) {
        RequestDraw(DrawAction::Focus);
    } else if (!gained && templ_.kind == ControlKind::Edit) {
        Notify(Notification::FocusLost);
    }
}

void Control::Changed(ControlChange change) {
    if (peer_ != nullptr) {
        peer_->Update(change);
    }
}

void Control::Notify(Notification notification) {
    dialog_.DeliverNotification(*this, notification);
}

// The action must be stored before the repaint, because Paint reads it from there. Only one is
// kept: if the peer has not painted yet, a later request replaces the earlier one.
void Control::RequestDraw(DrawAction action) {
    pendingAction_ = action;
    RepaintNow();
}

bool Control::AcceptsInput() const {
    return visible_ && enabled_ && !dialog_.IsDestroying() && !IsWaitingOnBus();
}

bool Control::IsButtonKind() const {
    return templ_.kind == ControlKind::PushButton || templ_.kind == ControlKind::OwnerDrawButton ||
           templ_.kind == ControlKind::CheckBox;
}

// A drop-down list is left out, so setting its text sends no TextChanged.
bool Control::HasEditField() const {
    return templ_.kind == ControlKind::Edit || templ_.kind == ControlKind::DropDown;
}

bool Control::IsDropDown() const {
    return templ_.kind == ControlKind::DropDownList || templ_.kind == ControlKind::DropDown;
}

bool Control::IsList() const {
    return templ_.kind == ControlKind::DropDownList || templ_.kind == ControlKind::DropDown ||
           templ_.kind == ControlKind::ListBox;
}

// A press by mouse or space bar: the button takes the focus first (a Focus draw request when
// it did not have it), then shows the pressed state.
void Control::Press() {
    if (dialog_.FocusedControl() != this) {
        SetFocus();
    }
    // Set after the focus has moved, so a Focus draw carried out at once does not yet show the
    // button pressed.
    pressed_ = true;
    if (templ_.kind == ControlKind::OwnerDrawButton) {
        RequestDraw(DrawAction::Selection);
    }
}

// Acts only on a press that Press recorded and nothing has cancelled since. The button is drawn
// released before Clicked goes out, since the handler may take long or close the dialog.
void Control::Release(bool inside) {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    if (templ_.kind == ControlKind::OwnerDrawButton) {
        RequestDraw(DrawAction::Selection);
    }
    if (!inside) {
        return;
    }
    if (templ_.kind == ControlKind::CheckBox) {
        // Toggled before the notification, so a Clicked handler reads the new check state.
        SetChecked(!checked_);
    }
    Notify(Notification::Clicked);
}

// The edit field of a drop-down, and the shown text of a drop-down list, follow the selection.
void Control::SyncComboText() {
    if (templ_.kind != ControlKind::DropDown && templ_.kind != ControlKind::DropDownList) {
        return;
    }
    std::string text;
    ItemText(selection_, text); // no selection: empty
    // Bypasses SetText, so a drop-down whose text follows the selection sends no TextChanged.
    text_ = std::move(text);
    Changed(ControlChange::Text);
}

} // namespace gui
