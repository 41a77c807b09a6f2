#include "LayoutChecks.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Frames that hold controls, and controls that share a place, per template.
const std::map<int, layout::Allowances>& PanelAllowances() {
    static const std::map<int, layout::Allowances> allowances = {
        {118, {{1000, 1012, 1006, 2002}, {}}},
    };
    return allowances;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults) {
        text += "\n  " + fault;
    }
    return text;
}

TEST(TemplateLayout, EveryControlInsideItsDialogAndNoUnplannedOverlap) {
    for (const int dialogId : resources::DialogResourceIds()) {
        SCOPED_TRACE(dialogId);
        const auto found = PanelAllowances().find(dialogId);
        const layout::Allowances none;
        const auto faults =
            layout::LayoutFaults(resources::DialogResource(dialogId),
                                 found == PanelAllowances().end() ? none : found->second);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST(TemplateLayout, EveryPanelHasItsAllowances) {
    for (const int dialogId : resources::DialogResourceIds()) {
        if (resources::DialogResource(dialogId).kind == gui::DialogKind::Child) {
            EXPECT_TRUE(PanelAllowances().contains(dialogId)) << dialogId;
        }
    }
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
    EXPECT_EQ(layout::LayoutFaults(dialog, {{}, {}}).size(), 4u); // frame over the rest

    dialog.controls.push_back(control(14, gui::ControlKind::PushButton, 20, 12, 15, 10));
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {}}).size(), 2u); // 11 and 12
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {{11, 14}, {12, 14}}}).size(), 0u);

    dialog.controls.push_back(control(15, gui::ControlKind::Label, 90, 95, 20, 8));
    EXPECT_EQ(layout::LayoutFaults(dialog, {{10}, {{11, 14}, {12, 14}}}).size(), 1u);
}

} // namespace
