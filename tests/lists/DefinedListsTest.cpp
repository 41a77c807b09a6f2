// The Currently Defined Lists dialog: sorted names, a table it never writes beyond, and no
// dialog at all for an empty catalog.
#include "ListBoxLines.h"
#include "lists/DefinedListsDlg.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace {

namespace ids = resources::ids;

class DefinedListsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        StartEmulated();
        // Dialogs run during start-up would otherwise count among those the tests expect.
        backend.modalRuns.clear();
    }

    // Shows the catalog and answers the dialog with OK, keeping the names it listed.
    std::vector<std::string> Shown(std::string_view catalog) {
        std::vector<std::string> lines;
        // The script must be queued before the call, because the dialog runs inside
        // ShowDefinedLists. That also keeps the captured reference valid.
        backend.PushModalScript([&lines](gui::Dialog& dialog) {
            lines = liststest::ListBoxLines(dialog.Item(ids::defined::kNameList));
            dialog.Item(gui::kIdOk).OperatorClick();
            return gui::kIdCancel;
        });
        ShowDefinedLists(catalog);
        return lines;
    }
};

TEST_F(DefinedListsTest, NamesAreShownSorted) {
    EXPECT_EQ(Shown("B,A,C"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(backend.modalRuns, (std::vector<int>{ids::kIddDefinedLists}));
}

TEST_F(DefinedListsTest, ASingleNameShowsOneLine) {
    EXPECT_EQ(Shown("SINE"), (std::vector<std::string>{"SINE"}));
}

TEST_F(DefinedListsTest, AnEmptyCatalogShowsNoDialog) {
    ShowDefinedLists("");
    // Commas alone separate only empty names, which count as no names at all.
    ShowDefinedLists(",,");
    EXPECT_TRUE(backend.modalRuns.empty());
}

TEST_F(DefinedListsTest, LongerNamesAreCutAndFurtherNamesDropped) {
    std::string catalog = "ABCDEFGHIJKLMNOP";
    // Adds N101 to N159, which makes 60 names with the first.
    for (int i = 1; i < 60; ++i) {
        catalog += ",N" + std::to_string(100 + i);
    }
    const std::vector<std::string> lines = Shown(catalog);
    ASSERT_EQ(lines.size(), 50u);
    // Sixteen letters are cut to eleven.
    EXPECT_EQ(lines.front(), "ABCDEFGHIJK");
    // The table holds 50 names: the long one and N101 to N149. The last ten are dropped without
    // failing the others.
    EXPECT_EQ(lines.back(), "N149");
}

TEST_F(DefinedListsTest, SetNamesKeepsTheCount) {
    CDefinedListsDlg dialog;
    const std::vector<std::string> names{"X", "Y"};
    dialog.SetNames(names);
    EXPECT_EQ(dialog.NameCount(), 2);
    // Seventy names exceed the table, so the count stops at its limit.
    dialog.SetNames(std::vector<std::string>(70, "Z"));
    EXPECT_EQ(dialog.NameCount(), CDefinedListsDlg::kMaxNames);
}

} // namespace
