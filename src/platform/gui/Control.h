#pragma once

#include "platform/gui/Geometry.h"
#include "platform/gui/Notification.h"
#include "platform/gui/Templates.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

class ControlHandler;
class ControlPeer;
class Dialog;
class Painter;

// What of a control's state changed, so the backend peer shows it.
enum class ControlChange {
    Text,
    Visible,
    Enabled,
    Checked,
    Items,
    Selection,
    EditSelection,
    Handler
};

// One control of a dialog, built from its template entry. It holds the state the system works
// on; a backend peer shows it and feeds the operator's actions back through the Operator*
// calls, which tests use too.
class Control {
public:
    Control(Dialog& dialog, const ControlTemplate& templ);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Id() const { return templ_.id; }
    ControlKind Kind() const { return templ_.kind; }
    const ControlTemplate& Template() const { return templ_; }
    std::uint32_t Style() const { return templ_.style; }
    Dialog& Parent() const { return dialog_; }

    // Text: the caption of buttons and labels, the content of edit fields and of the edit
    // field of a drop-down, the selected entry of a drop-down list. Setting the text of an edit
    // field (or of a drop-down's) notifies TextChanged as typing does.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    bool IsVisible() const { return visible_; }
    void Show(bool visible);
    bool IsEnabled() const { return enabled_; }
    void Enable(bool enabled);
    bool IsChecked() const { return checked_; }
    void SetChecked(bool checked);

    // The keyboard focus: the backend's when there is a window, else the dialog's record.
    bool HasFocus() const;
    void SetFocus();

    // Lists (drop-down lists, drop-downs, list boxes). Positions are 0-based; -1 is none.
    // A sorted list inserts in alphabetical order and answers the position it used.
    int AddString(std::string text);
    void ResetContent();
    // Replaces every entry with the texts (a sorted list sorts them) as one change, so a long
    // list is shown once rather than once per entry; the selection is then `selection`.
    void SetStrings(std::vector<std::string> texts, int selection = -1);
    int Count() const { return static_cast<int>(items_.size()); }
    // False when position is not an entry.
    bool ItemText(int position, std::string& text) const;
    void SetItemData(int position, void* data);
    void* ItemData(int position) const; // nullptr when none or no such entry
    int Selection() const { return selection_; }
    void SetSelection(int position); // out of range: no selection

    // Edit fields: select characters [start, end); end -1 selects to the end.
    void SetEditSelection(int start, int end);
    int EditSelectionStart() const { return editSelectionStart_; }
    int EditSelectionEnd() const { return editSelectionEnd_; }
    // Line `line` (0-based) of the text, at most maxChars characters.
    std::string Line(int line, int maxChars) const;

    // Owner-drawn controls.
    void SetHandler(ControlHandler* handler);
    ControlHandler* Handler() const { return handler_; }
    bool IsPressed() const { return pressed_; }
    // Asks for a repaint of the whole control; now=true paints before returning.
    void Invalidate();
    void RepaintNow();
    // Client area in pixels (origin 0,0).
    Rect ClientRect() const;

    // Painting, called by the backend with a painter on the control's client area: an
    // owner-drawn button gets its draw request (with the action of the state change that asked
    // for it, else Entire), a label its handler's Paint. False when nothing of the system
    // painted, so the backend draws the control its own way (plain label text).
    bool Paint(Painter& painter);
    // Whether a draw request for part of the look (focus, pressed state) waits for Paint.
    bool HasPartialDrawRequest() const { return pendingAction_ != DrawAction::Entire; }
    // The whole control drawn, as for a paint; a waiting draw request stays for the next Paint.
    void PaintEntire(Painter& painter);
    // For backends that draw labels themselves: whether a handler paints this label.
    bool PaintsItself() const;

    // The operator's actions. Backends call these from real input, tests to inject it.
    // Each updates the state and notifies the dialog as the real control would; hidden or
    // disabled controls ignore them. Mouse and space presses of buttons take the focus first.
    void OperatorClick();                // press and release inside
    void OperatorMouseDown(Point point); // owner-drawn buttons and check boxes
    void OperatorMouseUp(Point point, bool inside);
    void OperatorDoubleClick(Point point);
    void OperatorSpaceDown();
    void OperatorSpaceUp();
    void OperatorSelect(int position);          // lists; a drop-down's shown entry: nothing
    void OperatorDoubleClickItem(int position); // list boxes
    void OperatorType(std::string text);        // edit fields: the whole new text
    void OperatorFocus();                       // the control takes the focus
    void OperatorLeave();                       // the focus leaves the control
    void OperatorScroll(Notification line);     // ScrollLineUp or ScrollLineDown, then ScrollEnd

    // Backend side.
    void SetPeer(ControlPeer* peer) { peer_ = peer; }
    ControlPeer* Peer() const { return peer_; }

    // Dialog side: the dialog's focus record moved to (gained) or away from this control. An
    // owner-drawn button gets a Focus draw request, an edit field that lost it FocusLost.
    void FocusChanged(bool gained);

private:
    struct Item {
        std::string text;
        void* data = nullptr;
    };

    void Changed(ControlChange change);
    void Notify(Notification notification);
    void RequestDraw(DrawAction action);
    bool AcceptsInput() const;
    bool IsButtonKind() const;
    bool HasEditField() const;
    bool IsList() const;
    bool IsDropDown() const;
    void Press();
    void Release(bool inside);
    void SyncComboText();

    Dialog& dialog_;
    ControlTemplate templ_;
    ControlPeer* peer_ = nullptr;
    ControlHandler* handler_ = nullptr;
    std::string text_;
    bool visible_;
    bool enabled_;
    bool checked_ = false;
    bool pressed_ = false;
    DrawAction pendingAction_ = DrawAction::Entire;
    std::vector<Item> items_;
    int selection_ = -1;
    int editSelectionStart_ = 0;
    int editSelectionEnd_ = 0;
};

} // namespace gui
