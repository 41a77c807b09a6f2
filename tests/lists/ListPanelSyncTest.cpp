// The sequence and frequency list panels read nothing of the instrument but its output state,
// when they open and on Sync: their lists live in the application, never read back.
#include "controls/ToggleButton.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

namespace {

namespace cmd = resources::ids::cmd;

struct PanelCase {
    const char* name;
    int command;
    int outputToggle;
};

class ListPanelSyncTest : public apptest::AppTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(ListPanelSyncTest, OpeningAndSyncReadOnlyTheOutputState) {
    driver.numbers["OUTP:STAT?"] = 1;
    StartLive();
    ClearCalls();
    Command(GetParam().command);
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{Int16Query("OUTP:STAT?")});
    EXPECT_EQ(Attached<CToggleButton>(GetParam().outputToggle).State(), 1);

    driver.numbers["OUTP:STAT?"] = 0;
    ClearCalls();
    Command(cmd::kSync);
    EXPECT_EQ(driver.calls, std::vector<DriverCall>{Int16Query("OUTP:STAT?")});
    EXPECT_EQ(Attached<CToggleButton>(GetParam().outputToggle).State(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ListPanelSyncTest,
    testing::Values(PanelCase{"Sequence", cmd::kSeqListPanel, resources::ids::seqlist::kOutput},
                    PanelCase{"FrequencyList", cmd::kFreqListPanel,
                              resources::ids::freqlist::kOutput}),
    [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

} // namespace
