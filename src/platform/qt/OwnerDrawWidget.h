#pragma once

#include <QImage>
#include <QWidget>

namespace gui {
class Control;
}

namespace qtgui {

class QtBackend;

// The widget of an owner-drawn button. The control draws into an image of its own that keeps
// its pixels from one draw to the next, as a window's drawing surface does: a draw request for
// the focus or the pressed state draws over what the last draw left, at once, whether or not
// the window is on screen yet. Paint events only copy the image (and add the focus mark), so
// what a platform shows never depends on when it exposes the window.
class OwnerDrawWidget : public QWidget {
public:
    OwnerDrawWidget(gui::Control& control, QtBackend& backend, QWidget* parent);

    void Detach() { control_ = nullptr; }
    // The control's pending draw request, drawn into the image now.
    void DrawNow();
    // The whole control drawn afresh on a cleared image at the next paint.
    void Invalidate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Each forward may end in a handler that takes the dialog down; nothing is used after it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Space, and Enter as a focused button takes it.
    static bool IsPressKey(const QKeyEvent* event);
    // A fresh image in the background of the dialog, when there is none of the widget's size.
    bool EnsureSurface();
    // The pending draw request into the image, or the whole control when entire.
    void Draw(bool entire);
    void DrawFocusMark(QPainter& painter) const;

    gui::Control* control_;
    QtBackend& backend_;
    QImage surface_;
    bool stale_ = true;
};

} // namespace qtgui
