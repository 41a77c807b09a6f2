/*
 * Runs the layout checks over the dialog templates and holds the exceptions that are planned for
 * each one. PanelAllowances supplies those exceptions by dialog id, and Joined puts the returned
 * faults into the failure message. Two tables of control ids then check the bottom row and the
 * body frame more strictly than the overlap check can. The last two tests turn to the checks
 * themselves, with sample texts and a dialog built in memory.
 */
#include "LayoutChecks.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Frames that hold controls, and controls that share a place, per template.
const std::map<int, layout::Allowances>& PanelAllowances() {
    // The key is the dialog id; the value lists container ids first and pairs that share a place
    // second. The map is built on the first call, and later calls return the same object.
    static const std::map<int, layout::Allowances> allowances = {
        {118, {{1000, 1012, 1006, 2002}, {}}},
        // Start Freq / Frequency #1, Stop Freq / Frequency #2, FSK Key Src / Sweep Time.
        {113,
         {{1084},
          {{1077, 1081}, {1078, 1085}, {1152, 1199}, {1153, 1200}, {1123, 1044}, {1163, 1201}}}},
        {124, {{1089}, {}}},
        {128, {{1215}, {}}},
        {106, {{1026, 1024, 1027}, {}}},
        {126, {{1196}, {}}},
        {121, {{2064}, {}}},
        {125, {{1179}, {}}},
    };
    return allowances;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults) {
        // Each fault starts on a new line, which keeps a long list readable after the assertion's
        // own text.
        text += "\n  " + fault;
    }
    return text;
}

TEST(TemplateLayout, EveryControlInsideItsDialogAndNoUnplannedOverlap) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        const auto found = PanelAllowances().find(dialogId);
        // A dialog without an entry is checked with no exceptions beyond the built-in one for
        // group boxes.
        const layout::Allowances none;
        const auto faults =
            layout::LayoutFaults(resources::DialogResource(dialogId),
                                 found == PanelAllowances().end() ? none : found->second);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST(TemplateLayout, EveryPanelHasItsAllowances) {
    for (const int dialogId : resources::DialogResourceIds()) {
        // Without this test, a child dialog missing from the map would quietly be checked with
        // empty allowances. An entry is therefore required for each one.
        if (resources::DialogResource(dialogId).kind == gui::DialogKind::Child) {
            EXPECT_TRUE(PanelAllowances().contains(dialogId)) << dialogId;
        }
    }
}

struct BottomRow {
    int dialogId;
    int init;
    int output;
    int abort;
};

TEST(TemplateLayout, CommonRowLiesBelowEverythingElseInOrder) {
    const std::vector<BottomRow> rows = {
        {118, 1044, 1100, 1072}, {113, 1121, 1122, 1082}, {124, 1118, 1120, 1119},
        {128, 1211, 1212, 1213}, {126, 1193, 1194, 1195}, {121, 1134, 1136, 1135},
        {125, 1176, 1177, 1178},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dialogId);
        const auto& dialog = resources::DialogResource(row.dialogId);
        const auto* init = dialog.Find(row.init);
        const auto* output = dialog.Find(row.output);
        const auto* abort = dialog.Find(row.abort);
        // Find can come back without a control, so all three pointers are tested before they are
        // used.
        ASSERT_TRUE(init && output && abort);
        EXPECT_EQ(init->text, "INIT:IMMediate");
        EXPECT_EQ(abort->text, "Abort");
        EXPECT_EQ(output->kind, gui::ControlKind::OwnerDrawButton);
        EXPECT_LT(init->x, output->x);
        EXPECT_LT(output->x, abort->x);
        // The three buttons need not share one y, so the highest of them marks the top of the row.
        const int rowTop = std::min({init->y, output->y, abort->y});
        for (const auto& control : dialog.controls) {
            // A frame that encloses the row necessarily reaches below its top and is left out.
            // Dialog 118 needs this: the next test requires its body frame 1012 to hold the init
            // button 1044.
            const bool frameAroundRow =
                layout::Contains(layout::ClosedBox(control), layout::ClosedBox(*init));
            if (&control == init || &control == output || &control == abort || frameAroundRow) {
                continue;
            }
            // The bottom edge is exclusive, so a control may end exactly where the row begins.
            EXPECT_LE(layout::ClosedBox(control).bottom, rowTop) << layout::Describe(control);
        }
    }
}

struct PanelFrame {
    int dialogId;
    int title;
    int body;
    std::vector<int> outside; // controls that lie outside the body frame by design
};

// Every panel with one body frame has its title strip (the Main panel: its logo box) above it
// and everything but the title and the common row inside it. The Status panel's three frames
// are covered by the overlap check.
TEST(TemplateLayout, PanelsHoldTheirControlsInsideTheBodyFrame) {
    // For most panels the last list is the common row. Dialog 118 lists 1002 and 1001 instead, so
    // its row of 1044, 1100 and 1072 must lie inside the body frame.
    const std::vector<PanelFrame> panels = {
        {113, 1083, 1084, {1121, 1122, 1082}}, {124, 1088, 1089, {1118, 1120, 1119}},
        {128, 1214, 1215, {1211, 1212, 1213}}, {126, 1197, 1196, {1193, 1194, 1195}},
        {121, 2063, 2064, {1134, 1136, 1135}}, {125, 1180, 1179, {1176, 1177, 1178}},
        {118, 1000, 1012, {1002, 1001}},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.dialogId);
        const auto& dialog = resources::DialogResource(panel.dialogId);
        const auto* title = dialog.Find(panel.title);
        const auto* body = dialog.Find(panel.body);
        ASSERT_TRUE(title && body);
        for (const auto* frame : {title, body}) {
            EXPECT_EQ(frame->kind, gui::ControlKind::Label);
            EXPECT_TRUE(frame->text.empty());
        }
        // The title strip may touch the body frame but not reach into it.
        EXPECT_LE(layout::ClosedBox(*title).bottom, body->y);
        for (const auto& control : dialog.controls) {
            if (&control == title || &control == body ||
                std::find(panel.outside.begin(), panel.outside.end(), control.id) !=
                    panel.outside.end()) {
                continue;
            }
            EXPECT_TRUE(layout::Contains(layout::ClosedBox(*body), layout::ClosedBox(control)))
                << layout::Describe(control);
        }
    }
}

// The list panels are laid out here entirely; on the other templates the labels whose size is
// ours must fit their texts too. Templates whose every size is given are left as given.
TEST(TemplateLayout, TextsFitTheControlsWeSized) {
    // The ids are written out, so a new dialog gets no text check until it is added here.
    for (const int dialogId : {107, 111, 112, 113, 116, 118, 119, 121, 124, 125, 126, 128}) {
        SCOPED_TRACE(dialogId);
        const auto faults = layout::TextFitFaults(resources::DialogResource(dialogId));
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST(TemplateLayout, TextWidthEstimateGrowsWithTheText) {
    EXPECT_LT(layout::TextWidth("Hz"), layout::TextWidth("Hz."));
    EXPECT_LT(layout::TextWidth("ill"), layout::TextWidth("mmm"));
    // The wider line stands last here and first in the next check. By the estimate "Waveform"
    // takes 28 and "Seg Name:" 31, so both the final comparison and the reset at a line break are
    // exercised.
    EXPECT_DOUBLE_EQ(layout::TextWidth("Waveform\nSeg Name:"), layout::TextWidth("Seg Name:"));
    EXPECT_DOUBLE_EQ(layout::TextWidth("Seg Name:\nWaveform"), layout::TextWidth("Seg Name:"));
    EXPECT_EQ(layout::LineCount("Waveform\nSeg Name:"), 2);
    EXPECT_DOUBLE_EQ(layout::TextWidth("&Save"), layout::TextWidth("Save"));
}

// The check itself must catch what it is meant to catch.
TEST(TemplateLayout, CheckFindsOverlapsAndStraysButAllowsFramesAndGroups) {
    gui::DialogTemplate dialog;
    dialog.width = 100;
    dialog.height = 100;
    auto control = [](int id, gui::ControlKind kind, int x, int y, int w, int h) {
        gui::ControlTemplate c;
        c.id = id;
        c.kind = kind;
        c.x = x;
        c.y = y;
        c.width = w;
        c.height = h;
        return c;
    };
    dialog.controls = {
        control(10, gui::ControlKind::Label, 0, 0, 100, 50),         // frame
        control(-1, gui::ControlKind::GroupBox, 2, 2, 60, 40),       // group
        control(11, gui::ControlKind::PushButton, 5, 10, 20, 14),    // inside both
        control(12, gui::ControlKind::DropDownList, 30, 10, 20, 80), // dropped over 13
        control(13, gui::ControlKind::PushButton, 30, 30, 20, 8),    // below its closed box
    };
    EXPECT_TRUE(layout::LayoutFaults(dialog, {{10}, {}}).empty());
    // The group box still holds 11, 12 and 13 without an allowance, so the four faults are the
    // frame against the group and against each of these three.
    EXPECT_EQ(layout::LayoutFaults(dialog, {{}, {}}).size(), 4u); // frame over the rest

    // Its box spans x 20 to 35 and y 12 to 22, so it cuts into 11, which ends at x 25, and into
    // 12, which starts at x 30.
    dialog.controls.push_back(control(14, gui::ControlKind::PushButton, 20, 12, 15, 10));
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {}}).size(), 2u); // 11 and 12
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {{11, 14}, {12, 14}}}).size(), 0u);

    // It runs to x 110 and y 103 in a dialog of 100 by 100, yet leaving by two sides gives one
    // fault. It lies below the frame, so no overlap is added.
    dialog.controls.push_back(control(15, gui::ControlKind::Label, 90, 95, 20, 8));
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {{11, 14}, {12, 14}}}).size(), 1u);
}

} // namespace
