/*
 * Checks the main menu's definition against literal texts and command ids, so a changed caption,
 * number or order in the resource fails here. The test looks the menu up by id, checks the popups,
 * then hands each one to a shared helper that compares its items in order.
 */
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ItemCase {
    std::string text;
    int commandId;
};

void ExpectItems(const gui::MenuItem& popup, const std::vector<ItemCase>& expected) {
    // Stops this helper before indexing past the shorter list; the calling test still goes on to
    // its next popup.
    ASSERT_EQ(popup.items.size(), expected.size()) << popup.text;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(popup.text + " item " + std::to_string(i));
        EXPECT_EQ(popup.items[i].text, expected[i].text);
        EXPECT_EQ(popup.items[i].commandId, expected[i].commandId);
        // No item may open a submenu.
        EXPECT_TRUE(popup.items[i].items.empty());
    }
}

TEST(MainMenu, PopupsAndItemsExactlyAsTheResourceFile) {
    const gui::Menu& menu = resources::MenuResource(resources::ids::kIdrMainMenu);
    EXPECT_EQ(menu.id, 102);
    // Must hold before the popups are indexed below.
    ASSERT_EQ(menu.popups.size(), 3u);
    EXPECT_EQ(menu.popups[0].text, "&Systems");
    EXPECT_EQ(menu.popups[1].text, "&Panels");
    EXPECT_EQ(menu.popups[2].text, "&Help");
    ExpectItems(menu.popups[0], {{"&Reset", 32774},
                                 {"&Sync", 32772},
                                 {"Self &Test", 32771},
                                 {"", 0},
                                 {"Sa&ve Setup...", 33101},
                                 {"Re&call Setup...", 33102},
                                 {"I/O Tr&ace...", 33103},
                                 {"&Waveform Builder...", 33104},
                                 {"", 0},
                                 {"&Exit", 32779}});
    // Texts compare exactly, including the trailing blank in "&Status ". The last entry has no
    // text yet carries 32778, the Status command, where the blank entries of the other popups
    // carry 0.
    ExpectItems(menu.popups[1], {{"&Main", 33000},
                                 {"&Frequency", 33001},
                                 {"Modulation", 32785},
                                 {"Se&gment List", 33003},
                                 {"Se&quence List", 32783},
                                 {"Freq &List", 32781},
                                 {"&kvx2261", 32784},
                                 {"&Status ", 32778},
                                 {"", 32778}});
    ExpectItems(menu.popups[2], {{"&Help Contents", 32775}, {"", 0}, {"&About...", 32776}});
}

TEST(MainMenu, UnknownMenuIdThrows) {
    EXPECT_THROW(resources::MenuResource(103), std::out_of_range);
}

} // namespace
