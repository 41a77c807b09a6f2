/*
 * Draws whole windows and saves them as pictures for a person to look at, with a few automatic
 * checks on size and colour. The first test puts a child dialog with many kinds of control into a
 * frame, gives two of them handlers that imitate the program's own drawing, and grabs the frame.
 * The second grabs a modal dialog from a task that runs inside its loop. Pictures go to
 * K2260_PICTURES_DIR, which the build must define as a string literal.
 */
#include "QtFixture.h"
#include "TestTemplates.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace qttest {
namespace {

// Frames its client area in the way the panels' title strips are drawn.
class StripHandler : public gui::ControlHandler {
public:
    bool Paint(gui::Control& control, gui::Painter& painter) override {
        const gui::Rect r = control.ClientRect().Deflated(2);
        painter.SetPen({128, 128, 128}, 2);
        // Goes up the left side and along the top in gray. The white lines then carry on from the
        // top right corner without a MoveTo, because changing the pen keeps the current position.
        painter.MoveTo({r.left, r.bottom});
        painter.LineTo({r.left, r.top});
        painter.LineTo({r.right, r.top});
        painter.SetPen({255, 255, 255}, 2);
        painter.LineTo({r.right, r.bottom});
        painter.LineTo({r.left, r.bottom});
        // With r starting at 2, the 2-pixel edge covers columns 1 and 2 and this fill begins at 3,
        // so it leaves the edge intact.
        painter.FillRect(r.Deflated(1), {0, 128, 128});
        painter.SetBackgroundMode(gui::BackgroundMode::Transparent);
        painter.SetTextColor({0, 0, 0});
        painter.DrawText({r.left + 4, r.top + 1}, control.Text());
        // Tells the caller that the control has been painted; the check on the teal pixel below
        // depends on the label's own drawing staying away.
        return true;
    }
};

// A lamp as the indicators draw it.
class LampHandler : public gui::ControlHandler {
public:
    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& /*state*/) override {
        const gui::Rect r = control.ClientRect();
        painter.FillRect(r, {192, 192, 192});
        const int side = std::min(r.Width(), r.Height());
        // The largest square that fits, centred across and placed at the top. A control of 40 by
        // 24 gives side 24 and a square from x = 8 to 32.
        const gui::Rect square{(r.Width() - side) / 2, 0, (r.Width() - side) / 2 + side, side};
        painter.SetPen({255, 255, 255}, 1);
        painter.SetBrush({192, 192, 192});
        painter.Ellipse(square);
        painter.SetPen({128, 128, 128}, 1);
        const int radius = side / 2;
        // Drawn over the white rim, so it must come after the ellipse. For that square the radius
        // is 12 and the rays go through (13, 19) and (27, 5); anticlockwise between them lies the
        // lower right half, which turns gray.
        painter.Arc(square, {square.left + radius - 7, radius + 7},
                    {square.left + radius + 7, radius - 7});
        const int inset = side / 5;
        painter.SetPen({192, 192, 192}, 1);
        painter.SetBrush({0, 200, 0});
        // Inset by a fifth of the side, 4 pixels for a side of 24, so the rim stays visible around
        // the green disc.
        painter.Ellipse(square.Deflated(inset));
    }
};

TEST_F(QtTest, PictureOfEveryKindOfControl) {
    RecordingFrame frame;
    frame.Create("Every kind", TestMenu(), {20, 20, 420, 320});
    RecordingDialog dialog(EveryKindTemplate(gui::DialogKind::Child));
    ASSERT_TRUE(dialog.Create(frame));
    const gui::Size size = dialog.ClientSize();
    const gui::Rect outer = frame.OuterRect();
    // Outer minus client size is what the border and menu take up; adding the dialog's size makes
    // the client area fit it. For example, 400 outer, 392 client and 350 wanted give 358.
    frame.SetOuterSize({outer.Width() - frame.ClientSize().width + size.width,
                        outer.Height() - frame.ClientSize().height + size.height});
    StripHandler strip;
    LampHandler lamp;
    // Handlers are passed by address and have to live as long as the controls may paint; the
    // window is destroyed at the end of the test, before they go out of scope.
    dialog.Item(kLabel).SetHandler(&strip);
    dialog.Item(kOwnerDraw).SetHandler(&lamp);
    for (const char* entry : {"Sine", "Square"}) {
        dialog.Item(kDropList).AddString(entry);
        dialog.Item(kList).AddString(entry);
    }
    // Needs the entries added above, as it selects by index.
    dialog.Item(kDropList).SetSelection(0);
    dialog.Item(kDropDown).SetText("Edit me");
    dialog.Item(kEdit).SetText("60 M");
    dialog.Item(kReadOnly).SetText("read only");
    dialog.Item(kCheck).SetChecked(true);
    frame.Show();
    QWidget* window = PeerOf(frame).Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QImage picture = window->grab().toImage();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(K2260_PICTURES_DIR)));
    const QString path = QStringLiteral(K2260_PICTURES_DIR "/qt-every-kind.png");
    ASSERT_TRUE(picture.save(path));
    EXPECT_EQ(picture.size(), window->size());
    // The strip painted by its handler, not the label's own text.
    const QPoint strip_point = WidgetOf(dialog.Item(kLabel))->geometry().topLeft() +
                               PeerOf(frame).Client()->pos() + QPoint(4, 4);
    // The label's position is moved by that of the client widget to get window coordinates. Four
    // pixels in is past the edge, which ends at 2, and left of the text, which starts at 6.
    EXPECT_EQ(picture.pixelColor(strip_point), QColor(0, 128, 128));
    frame.DestroyWindow();
}

} // namespace
} // namespace qttest

namespace qttest {
namespace {

TEST_F(QtTest, PictureOfAModalEntryDialog) {
    RecordingFrame frame;
    frame.Create("Owner", TestMenu(), {20, 20, 420, 320});
    frame.Show();
    RecordingDialog dialog(EntryTemplate());
    QImage picture;
    gui::Size client;
    // Posted before DoModal, which blocks until the dialog ends. The captured locals stay valid
    // because the task runs within that call.
    backend_.Post([&] {
        client = dialog.ClientSize();
        dialog.Item(kEdit).SetText("60 M");
        dialog.Item(kEdit).SetFocus();
        dialog.Item(kEdit).SetEditSelection(0, -1);
        picture = WidgetOf(dialog.Item(kEdit))->window()->grab().toImage();
        // Comes last, since the size, the edit field and the grab all need the dialog's window.
        dialog.EndDialog(gui::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&frame), gui::kIdOk);
    // A null picture would mean that the grab never took place.
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(K2260_PICTURES_DIR)));
    EXPECT_TRUE(picture.save(QStringLiteral(K2260_PICTURES_DIR "/qt-entry-dialog.png")));
    // The grab holds the client area without the title bar that the window system adds, so it
    // equals the client size exactly.
    EXPECT_EQ(picture.size(), QSize(client.width, client.height));
    frame.DestroyWindow();
}

} // namespace
} // namespace qttest
