#pragma once

#include <QPointer>
#include <QWidget>

namespace qtgui {

// Held over a modal run (a dialog, a message box, a file dialog): the window that was active
// when it began, and the widget that held its focus, are made active and focused again when it
// ends. Without a window manager nothing else would do it, and a panel whose window is not
// active sees no control with the focus, so it drops a toggle's click.
class ActivationKeeper {
public:
    // owner: the window the modal run belongs to, used when no window is active.
    explicit ActivationKeeper(QWidget* owner);
    ~ActivationKeeper();
    ActivationKeeper(const ActivationKeeper&) = delete;
    ActivationKeeper& operator=(const ActivationKeeper&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace qtgui
