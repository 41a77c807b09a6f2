#pragma once

#include "platform/gui/Geometry.h"
#include "platform/gui/Templates.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gui {

struct BusWait;
class Control;
class Dialog;
class FrameWindow;
class Window;
enum class ControlChange;

// The toolkit side of one control: shows the control's state, feeds input back through the
// control's Operator* calls.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Update(ControlChange change) = 0;
    // Paints now (before returning) or schedules a paint.
    virtual void Repaint(bool now) = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetFocus() = 0;
    virtual Rect ClientRect() const = 0;
};

class DialogPeer {
public:
    virtual ~DialogPeer() = default;
    // Peers for every control of the dialog are made by the backend when the dialog peer is.
    virtual Size ClientSize() const = 0;
    virtual Rect MapDialogRect(Rect dialogUnits) const = 0;
    virtual void Show(bool visible) = 0;
    virtual void Repaint() = 0;
};

class FramePeer {
public:
    virtual ~FramePeer() = default;
    virtual void Show() = 0;
    virtual Rect OuterRect() const = 0;
    virtual Size ClientSize() const = 0;
    virtual void SetOuterSize(Size size) = 0;
    virtual void StartTimer(int id, unsigned milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
};

enum class SystemColor { ButtonFace, ButtonShadow, ButtonHighlight };

struct FileDialogOptions {
    bool save = false;
    std::string initialName = "*.*";
    bool confirmOverwrite = false; // save: ask before replacing an existing file
};

// A GUI toolkit: Qt on screen, a headless one in tests. Exactly one is installed in the
// Application.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<FramePeer> CreateFrame(FrameWindow& frame, const std::string& title,
                                                   const Menu& menu, Rect outer) = 0;
    // A dialog window with a peer for each of its controls; parent is the frame for a panel,
    // the owner for a modal dialog (may be null).
    virtual std::unique_ptr<DialogPeer> CreateDialog(Dialog& dialog, Window* parent,
                                                     bool modal) = 0;
    // Runs a modal dialog whose window exists and whose initialisation has run, until
    // EndModal; answers the result.
    virtual int RunModal(Dialog& dialog) = 0;
    virtual void EndModal(Dialog& dialog, int result) = 0;

    virtual void MessageBox(Window* owner, const std::string& caption, const std::string& text) = 0;
    virtual void Beep() = 0;
    virtual void SetWaitCursor(bool shown) = 0;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(Window* owner,
                                                  const FileDialogOptions& options) = 0;
    // A help window showing the HTML, left open until the operator closes it.
    virtual void ShowHelp(Window* owner, const std::string& html) = 0;
    // Puts the text on the system clipboard, for other programs to paste.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual Color GetSystemColor(SystemColor which) const = 0;
    virtual Size DesktopSize() const = 0;
    // Runs the task later on the GUI thread, after the current event (a posted message). A
    // task whose turn comes while a bus operation waits runs after the wait.
    virtual void Post(std::function<void()> task) = 0;
    // Draws the shown windows now and puts them on the screen, waiting (briefly) for the
    // display server to expose a window just shown; before a long piece of work.
    virtual void PaintShownWindows() = 0;
    // Runs work on a worker thread and returns once it has returned, rethrowing what it threw.
    // Meanwhile this thread serves paints, expose, resize and timers, but no input reaches
    // the windows; the wait cursor and the indicator show as BusWait says.
    virtual void RunWaiting(const BusWait& wait, const std::function<void()>& work) = 0;
    // The message loop; returns when the last frame is destroyed.
    virtual int Run() = 0;
};

} // namespace gui
