#pragma once

#include "platform/gui/Control.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Notification.h"
#include "platform/gui/Templates.h"
#include "platform/gui/Window.h"

#include <memory>
#include <optional>
#include <vector>

namespace gui {

class DialogPeer;
class FrameWindow;
class Painter;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Colours a dialog answers when one of its controls is drawn (labels, check boxes, edits).
struct ControlColors {
    Color text;
    Color background;
};

// A dialog built from a template: modeless as a panel inside the frame, or modal. System
// dialogs derive from it and override the hooks. Its controls exist from construction; the
// window exists between Create (or the start of DoModal) and DestroyWindow (or the end of the
// modal run). The object may outlive its window. The destructor destroys a window still there,
// but runs only this class's OnDestroy: a derived dialog whose OnDestroy matters destroys the
// window in its own destructor.
class Dialog : public Window {
public:
    explicit Dialog(const DialogTemplate& templ);
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return templ_; }

    // Creates the window (hidden) as a modeless child of the frame or a popup, registers with
    // the frame, runs OnInitDialog, then shows it unless it is a popup created hidden. False
    // when the window could not be created (or already exists).
    bool Create(FrameWindow& parent);
    // Creates the window as a modal dialog, runs OnInitDialog, then runs until EndDialog;
    // answers the value given to EndDialog (kIdOk, kIdCancel, ...), or -1 when the window could
    // not be created. The window is gone after; EndDialog in OnInitDialog ends it unrun.
    int DoModal(Window* parent);
    // Modal: ends the run with the result. Modeless: hides the window.
    void EndDialog(int result);
    // Destroys the window: OnDestroy runs first, while the controls still exist.
    void DestroyWindow();
    bool IsCreated() const override;
    bool IsModal() const { return modal_; }
    // True while DestroyWindow takes the window down: controls ignore input and focus moves.
    bool IsDestroying() const { return destroying_; }

    void Show(bool visible);
    bool IsVisible() const;

    // The control with the id; the lookup of an id the template lacks is a programming error
    // and throws std::out_of_range.
    Control& Item(int id);
    const Control& Item(int id) const;
    Control* FindItem(int id);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // Window client size in pixels (from the template converted by the backend).
    Size ClientSize() const;
    // The template's dialog units as pixels of this dialog.
    Rect MapDialogRect(Rect dialogUnits) const;
    FrameWindow* ParentFrame() const { return parentFrame_; }

    // The control that has the focus, or nullptr.
    Control* FocusedControl() const;
    void SetFocusTo(Control* control);

    // Called by controls.
    void DeliverNotification(Control& control, Notification notification);
    // Delivers the notification later, after the current event, as a posted message; dropped
    // when the window is gone by then (or is not there now).
    void PostNotification(Control& control, Notification notification);
    // Asks the backend to repaint the background and every control.
    void Invalidate();
    // Called by the backend on a paint of the dialog's own background.
    void DeliverPaint(Painter& painter) { OnPaint(painter); }
    // Called by the backend when the close box, Enter or Escape is used; dropped while a bus
    // operation waits.
    void DeliverClose();
    void DeliverOk();
    void DeliverCancel();
    ControlColors ColorsFor(const Control& control) const { return OnControlColors(control); }

    DialogPeer* Peer() const { return peer_.get(); }

protected:
    // After the window and its controls exist. The default gives the focus to the first
    // control that takes it and answers true.
    virtual bool OnInitDialog();
    // Every control notification. The default maps kIdOk and kIdCancel clicks to OnOK and
    // OnCancel.
    virtual void OnNotify(Control& control, Notification notification);
    virtual void OnOK();     // default: EndDialog(kIdOk) when modal; modeless: hide the window
    virtual void OnCancel(); // default: EndDialog(kIdCancel) when modal; modeless: hide
    virtual void OnClose();  // close box; default OnCancel
    // Paints the background; the default fills with the application's dialog background.
    virtual void OnPaint(Painter& painter);
    // Before the window goes, controls still there.
    virtual void OnDestroy() {}
    // The last call of DestroyWindow, after the window is gone; the library touches nothing of
    // the object after it, so an object that owns itself may delete itself here.
    virtual void OnDestroyed() {}
    virtual ControlColors OnControlColors(const Control& control) const;

private:
    DialogTemplate templ_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<DialogPeer> peer_;
    FrameWindow* parentFrame_ = nullptr;
    Control* focus_ = nullptr;
    bool modal_ = false;
    bool modalRunning_ = false;
    bool modalEnded_ = false;
    int modalResult_ = kIdCancel;
    bool destroying_ = false;
    // Lives exactly as long as the window; posted notifications hold it weakly.
    std::shared_ptr<int> windowAlive_;
    bool visible_ = false;
};

} // namespace gui
