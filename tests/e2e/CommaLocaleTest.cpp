// Live mode under a user locale that writes a decimal comma (ctest runs this with de_DE): the
// numbers on the bus and on the panel stay in the C form.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "panels/Panel.h"
#include "panels/PanelDialog.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <clocale>

namespace e2e {
namespace {

namespace main = resources::ids::main;

// Both tests need a process whose C library writes a decimal comma, so the check runs before each
// body, once the base fixture is built.
class CommaLocaleTest : public FrontPanelTest {
protected:
    void SetUp() override {
        // QApplication took the user's locale when it started.
        if (std::string(std::localeconv()->decimal_point) != ",") {
            // A skip in SetUp also keeps the test body from running, so without the locale the
            // result is a skip and not a pass that checked nothing.
            GTEST_SKIP() << "the process locale writes no decimal comma";
        }
    }
};

TEST_F(CommaLocaleTest, AmplitudeTravelsAndShowsWithADecimalPoint) {
    Simulator simulator(scratch_.Path(), "sim");
    ASSERT_EQ(simulator.Ask("VOLT:UNIT V;:VOLT:OFFS 0.25;*OPC?"), "1");
    Start("k2260-sfp /a " + simulator.SocketResource());
    // A conversion that followed the locale would stop at the point in the instrument's reply and
    // lose the fraction, so the scaled 250 m shows that 0.25 was read whole.
    EXPECT_EQ(ButtonText(main::kOffset), "250 m");

    AnswerRealNumber("1.5");
    MainItem(main::kAmplitude).OperatorClick();
    ProcessEvents();

    EXPECT_EQ(CountOf(simulator.Log(), "VOLT 1.5;*ESR?"), 1);
    EXPECT_EQ(simulator.Ask("VOLT?"), "+1.50000000E+000");
    EXPECT_EQ(ButtonText(main::kAmplitude), "1.5 ");
    EXPECT_TRUE(backend_.Boxes().empty());
}

TEST_F(CommaLocaleTest, SegmentPointsTravelWithADecimalPoint) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    SegmentRecord& segment = App().Segment();
    // Points are counted from 1: the four values go to entries 1 to 4, and entry 0 is left alone.
    segment.pointCount = 4;
    const double points[] = {0, 1.5, -0.25, 0.125};
    std::copy(std::begin(points), std::end(points), segment.points.begin() + 1);
    Frame().ShowPanel(resources::LoadString(resources::ids::str::kSegListPanelName));
    gui::Dialog& panel = *App().CurrentPanel()->Dialog();
    panel.Item(resources::ids::seglist::kName).OperatorType("COMMA");
    panel.Item(resources::ids::seglist::kSendSegment).OperatorClick();
    ProcessEvents();

    // The comma already separates the points. Written with decimal commas, these four values would
    // arrive as eight fields.
    EXPECT_EQ(
        CountOf(simulator.Log(), "SOUR:LIST:SEGM:VOLT 0.000000,1.500000,-0.250000,0.125000 ;*ESR?"),
        1);
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
    EXPECT_TRUE(backend_.Boxes().empty());
}

} // namespace
} // namespace e2e
