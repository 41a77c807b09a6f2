/*
 * Takes dialogs from creation to destruction on a headless backend, without an operator. For a
 * modal run the test pushes a script and calls DoModal; the script then acts on the shown dialog
 * as a user would. The result comes from the dialog if it ended itself, otherwise from the
 * script's return value. Modeless dialogs are created on the fixture's frame and driven by direct
 * calls. NumberDialog records its initialisation, OK and destruction in one list, so their order
 * can be compared in a single check.
 */
#include "GuiFixture.h"

#include <gtest/gtest-spi.h>

namespace guitest {
namespace {

using gui::ControlKind;
namespace style = gui::style;

constexpr int kEdit = 1065;

gui::DialogTemplate NumberTemplate() {
    gui::DialogTemplate templ;
    templ.id = 111;
    templ.caption = "Real Number Dialog";
    templ.width = 190;
    templ.height = 122;
    templ.controls = {
        {gui::kIdOk, ControlKind::PushButton, 15, 98, 50, 14, "OK",
         style::kTabStop | style::kDefaultButton},
        {gui::kIdCancel, ControlKind::PushButton, 114, 97, 50, 14, "Cancel", style::kTabStop},
        {kEdit, ControlKind::Edit, 13, 68, 157, 13, "", style::kBorder | style::kTabStop},
    };
    return templ;
}

// A modal dialog with its own initialisation and OK code, as the system's dialogs have.
class NumberDialog : public gui::Dialog {
public:
    NumberDialog() : gui::Dialog(NumberTemplate()) {}
    // Goes into the edit on initialisation and is read back only in OnOK, so a cancelled run
    // leaves it unchanged.
    std::string value = "5";
    std::vector<std::string> events;

protected:
    bool OnInitDialog() override {
        events.push_back("init");
        gui::Dialog::OnInitDialog();
        Item(kEdit).SetFocus();
        Item(kEdit).SetText(value);
        return true;
    }
    void OnOK() override {
        events.push_back("ok");
        // Read while the edit still holds the typed text, before the base class ends or hides the
        // dialog.
        value = Item(kEdit).Line(0, 80);
        gui::Dialog::OnOK();
    }
    // The window must still count as created here; "destroy late" would break the expected event
    // lists.
    void OnDestroy() override { events.push_back(IsCreated() ? "destroy" : "destroy late"); }
};

class DialogTest : public GuiTest {};

TEST_F(DialogTest, ModalScriptTypesAndConfirms) {
    NumberDialog dialog;
    backend.PushModalScript([](gui::Dialog& shown) {
        EXPECT_TRUE(shown.IsCreated());
        EXPECT_EQ(shown.Item(kEdit).Text(), "5") << "the script runs after initialisation";
        EXPECT_TRUE(shown.Item(kEdit).HasFocus());
        // Typing replaces the initial "5" instead of adding to it, as the value checked after the
        // run shows.
        shown.Item(kEdit).OperatorType("10 k");
        shown.Item(gui::kIdOk).OperatorClick();
        return gui::kIdCancel; // ignored: the dialog ended itself
    });
    EXPECT_EQ(dialog.DoModal(&frame), gui::kIdOk);
    EXPECT_EQ(dialog.value, "10 k");
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "ok", "destroy"}));
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(backend.modalRuns, (std::vector<int>{111}));
}

TEST_F(DialogTest, ModalCancelLeavesTheValue) {
    NumberDialog dialog;
    backend.PushModalScript([](gui::Dialog& shown) {
        shown.Item(kEdit).OperatorType("99");
        shown.Item(gui::kIdCancel).OperatorClick();
        return gui::kIdOk;
    });
    EXPECT_EQ(dialog.DoModal(&frame), gui::kIdCancel);
    EXPECT_EQ(dialog.value, "5");
}

TEST_F(DialogTest, ScriptAnswersWhenTheDialogDoesNotEndItself) {
    NumberDialog dialog;
    // This script leaves the dialog open, so its own answer becomes the result.
    backend.PushModalScript([](gui::Dialog&) { return 7; });
    EXPECT_EQ(dialog.DoModal(nullptr), 7);
    backend.PushModalScript([](gui::Dialog& shown) {
        shown.DeliverClose();
        return gui::kIdOk;
    });
    EXPECT_EQ(dialog.DoModal(nullptr), gui::kIdCancel) << "the close box cancels";
    EXPECT_EQ(backend.PendingModalScripts(), 0u);
}

TEST_F(DialogTest, ModalRunWithoutScriptFailsTheTest) {
    // The macro wants exactly one non-fatal failure containing this text, so the inner EXPECT_EQ
    // has to hold: a run without a script reports the failure and then answers as Cancel.
    EXPECT_NONFATAL_FAILURE(
        {
            NumberDialog dialog;
            EXPECT_EQ(dialog.DoModal(nullptr), gui::kIdCancel);
        },
        "pushed no script");
}

TEST_F(DialogTest, ModalEndedDuringInitialisationIsNotRun) {
    class EndsAtOnce : public gui::Dialog {
    public:
        EndsAtOnce() : gui::Dialog(NumberTemplate()) {}

    protected:
        bool OnInitDialog() override {
            // The result is settled before the modal run starts, so the test needs no script.
            EndDialog(42);
            return true;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(nullptr), 42);
    EXPECT_TRUE(backend.modalRuns.empty());
}

TEST_F(DialogTest, FailedWindowCreationIsReported) {
    NumberDialog dialog;
    backend.failDialogCreation = true;
    EXPECT_FALSE(dialog.Create(frame));
    // The flag still applies to this second attempt. The empty event list shows that neither
    // initialisation nor destruction ran.
    EXPECT_EQ(dialog.DoModal(nullptr), -1);
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(DialogTest, ModelessDialogShowsAfterInitialisationAndHidesOnOkAndCancel) {
    NumberDialog dialog;
    ASSERT_TRUE(dialog.Create(frame));
    auto& peer = headless::HeadlessBackend::PeerOf(dialog);
    EXPECT_FALSE(peer.modal);
    EXPECT_EQ(peer.parent, &frame);
    EXPECT_EQ(peer.showHistory, (std::vector<bool>{true}));
    EXPECT_FALSE(dialog.Create(frame)) << "one window at a time";
    dialog.DeliverOk();
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(dialog.IsCreated()) << "a modeless dialog only hides";
    dialog.Show(true);
    dialog.DeliverCancel();
    EXPECT_FALSE(dialog.IsVisible());
    // The cancel above left no event because NumberDialog logs only OK; the second destroy finds
    // no window and must not log again.
    dialog.DestroyWindow();
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "ok", "destroy"}));
}

TEST_F(DialogTest, SizesAreDialogUnitsOfTheTemplateFont) {
    NumberDialog dialog;
    ASSERT_TRUE(dialog.Create(frame));
    // 190 × 6 / 4 = 285, and 122 × 13 / 8 = 198.25 becomes 198.
    EXPECT_EQ(dialog.ClientSize(), (gui::Size{285, 198}));
    EXPECT_EQ(dialog.MapDialogRect({13, 68, 170, 81}), (gui::Rect{20, 111, 255, 132}));
    // The width is converted by itself: 157 × 6 / 4 = 235.5 becomes 236. Subtracting the mapped
    // edges above would give 255 - 20 = 235.
    EXPECT_EQ(dialog.Item(kEdit).ClientRect(), (gui::Rect{0, 0, 236, 21}));
}

TEST_F(DialogTest, DefaultPaintAndColoursAreTheApplications) {
    // Background first, text second: the default paint fills the client area with the first
    // colour.
    app.SetDialogColors({64, 64, 64}, {255, 255, 255});
    NumberDialog dialog;
    ASSERT_TRUE(dialog.Create(frame));
    dialog.Invalidate();
    const auto& peer = headless::HeadlessBackend::PeerOf(dialog);
    EXPECT_EQ(peer.repaints, 1);
    EXPECT_EQ(peer.lastPaint.Strings(),
              (std::vector<std::string>{"FillRect 0,0-285,198 64,64,64"}));
    const gui::ControlColors colors = dialog.ColorsFor(dialog.Item(kEdit));
    EXPECT_EQ(colors.text, (gui::Color{255, 255, 255}));
    EXPECT_EQ(colors.background, (gui::Color{64, 64, 64}));
}

} // namespace
} // namespace guitest
