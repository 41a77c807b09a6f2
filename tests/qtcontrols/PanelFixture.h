#pragma once

#include "QtFixture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>

class QWidget;

namespace qtctest {

// A panel dialog as the panels paint theirs: dark grey behind the frames and controls.
class PanelDialog : public qttest::RecordingDialog {
public:
    using qttest::RecordingDialog::RecordingDialog;

protected:
    void OnPaint(gui::Painter& painter) override;
};

// The frame with one panel dialog of a real template in it, shown and active, so that clicks
// take the keyboard focus as they do on screen.
class PanelTest : public qttest::QtTest {
protected:
    ~PanelTest() override;

    // Builds the panel from the template, sizes the frame to it and waits until it is active.
    PanelDialog& OpenPanel(int templateId);
    PanelDialog& OpenPanel(const gui::DialogTemplate& templ);
    PanelDialog& Panel() { return *panel_; }
    QWidget* Widget(int id) const;
    // The control's widget as drawn now.
    QImage Grab(int id) const;
    // The whole frame window as the operator sees it.
    QImage GrabFrame() const;

    qttest::RecordingFrame frame_;

private:
    std::unique_ptr<PanelDialog> panel_;
};

// Dialog units to pixels with the base units of the dialog font, each field on its own and
// rounded to the nearest pixel.
QRect DialogUnitsToPixels(int x, int y, int width, int height);

QColor ToQColor(gui::Color color);
// How many pixels of the image inside the area have exactly the colour.
int CountPixels(const QImage& image, const QRect& area, const QColor& color);
// How many come within tolerance of it on every channel: the ink of smoothed text, which thin
// strokes never fully cover.
int CountPixelsNear(const QImage& image, const QRect& area, const QColor& color, int tolerance);
// Writes the picture into the pictures folder of the build tree; false when it could not.
bool SavePicture(const QImage& picture, const char* fileName);

} // namespace qtctest
