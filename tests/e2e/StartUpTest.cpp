// How the front panel finds its instrument: a resource search over our VISA's resource map,
// and the Emulated mode when there is no VISA at all; with pictures of the Main panel.
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "app/MainFrame.h"
#include "app/VxiIdentification.h"
#include "instrument/Instrument.h"
#include "platform/dynlib/LibraryLocations.h"
#include "platform/dynlib/SharedLibrary.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <gmock/gmock.h>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace main = resources::ids::main;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A resource map line for a K2260 on a VXI slot, answered by the simulator.
std::string VxiLine(const std::string& name, const Simulator& simulator, uint16_t model, int slot) {
    return name + "  " + simulator.Endpoint() +
           "  manf=" + Hex(vxi_identification::kManufacturerCode) + " model=" + Hex(model) +
           " slot=" + std::to_string(slot) + "\n";
}

class StartUpTest : public FrontPanelTest {};

TEST_F(StartUpTest, SearchPrefersTheVxiModuleOverAGpibOneWithoutAsking) {
    Simulator gpib(scratch_.Path(), "gpib");
    Simulator vxi(scratch_.Path(), "vxi");
    SetResourceMap("GPIB0::9::INSTR  " + gpib.Endpoint() + "\n" +
                   VxiLine("VXI0::8::INSTR", vxi, vxi_identification::kModelCodes[0], 8));
    Start("k2260-sfp");

    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    EXPECT_THAT(backend_.ModalsRun(), IsEmpty()); // no Select Instrument dialog
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);
    EXPECT_EQ(FrameText(main::kSlotBox), "8");
    EXPECT_EQ(FrameText(main::kResourceBox), "VXI0::8");
    // The GPIB module was asked who it is and nothing more; the VXI one told by its
    // attributes, then got every read of the session.
    EXPECT_THAT(gpib.Log(), ElementsAre("*IDN?"));
    const std::vector<std::string> vxiLog = vxi.Log();
    ASSERT_GE(vxiLog.size(), 2u);
    // The driver's session opening reads the event status away first.
    EXPECT_EQ(vxiLog[0], "*ESR?");
    EXPECT_EQ(vxiLog[1], "OUTP2:STAT:ACT?;*ESR?");
    EXPECT_EQ(vxiLog.back(), "OUTP:FILT:LPAS:STAT?;*ESR?");
    EXPECT_EQ(CountOf(vxiLog, "*IDN?"), 0);
}

TEST_F(StartUpTest, TwoVxiModulesAreOfferedInTheSelectInstrumentDialog) {
    Simulator first(scratch_.Path(), "first");
    Simulator second(scratch_.Path(), "second");
    // A module of the other model code, and a VXI device of another maker that is not offered.
    Simulator stranger(scratch_.Path(), "stranger");
    SetResourceMap(VxiLine("VXI0::8::INSTR", first, vxi_identification::kModelCodes[0], 8) +
                   VxiLine("VXI0::3::INSTR", stranger, 0x0001, 3) +
                   VxiLine("VXI0::12::INSTR", second, vxi_identification::kModelCodes[1], 12));
    std::vector<std::string> offered;
    int selected = -1;
    backend_.AnswerNextModal([&](gui::Dialog& dialog) {
        gui::Control& list = dialog.Item(ids::select::kResourceList);
        for (int i = 0; i < list.Count(); ++i) {
            std::string text;
            list.ItemText(i, text);
            offered.push_back(text);
        }
        selected = list.Selection();
        list.OperatorSelect(1);
        dialog.Item(gui::kIdOk).OperatorClick();
    });
    Start("k2260-sfp");

    EXPECT_EQ(backend_.ModalsRun(), std::vector<int>{ids::kIddSelectInstrument});
    EXPECT_THAT(offered, ElementsAre("VXI0::8::INSTR", "VXI0::12::INSTR"));
    EXPECT_EQ(selected, 0);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    EXPECT_EQ(FrameText(main::kSlotBox), "12");
    EXPECT_EQ(FrameText(main::kResourceBox), "VXI0::12");
    EXPECT_THAT(first.Log(), IsEmpty());
    EXPECT_THAT(stranger.Log(), IsEmpty());
    ASSERT_FALSE(second.Log().empty());
    EXPECT_EQ(second.Log().back(), "OUTP:FILT:LPAS:STAT?;*ESR?");
}

TEST_F(StartUpTest, WithoutVisaTheEmulatedInstrumentTakesOver) {
    // A machine without any VISA library: the one the settings name is not there.
    const std::string missing = (scratch_.Path() / "no-such-visa.so").string();
    LibraryLoaders loaders = LibraryLoaders::Installed();
    loaders.visa = [missing] {
        return std::unique_ptr<dynlib::EntryResolver>(
            dynlib::SharedLibrary::OpenFirst({missing}, dynlib::SharedLibrary::Visibility::Global));
    };
    Start("k2260-sfp", std::move(loaders));

    EXPECT_THAT(backend_.BoxTexts(), ElementsAre("Unable to Load VISA32.DLL.  Livemode disabled."));
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 0);
    EXPECT_EQ(App().ConnectionColor(), (gui::Color{64, 64, 64}));
    EXPECT_EQ(FrameText(main::kSlotBox), "U");
    EXPECT_EQ(FrameText(main::kResourceBox), "?");
    EXPECT_EQ(SelectedText(main::kFunction), "Sine");
    EXPECT_EQ(SelectedText(main::kFreqMode), "Contin.");
    EXPECT_EQ(SelectedText(main::kAmplitudeUnit), "dBm");
    EXPECT_EQ(ButtonText(main::kAmplitude), "0.00");
    EXPECT_EQ(ButtonText(main::kOffset), "0.00");
    EXPECT_EQ(ButtonText(main::kFixedFreq), "1 u"); // 0 Hz shown at the lowest entry
    EXPECT_TRUE(Frame().QueryCommandEnabled(ids::cmd::kOutpAmpPanel)); // the probe succeeds

    const QImage picture = SavePicture("main-panel-emulated.png");
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(ColorAtMiddleOf(main::kActiveLamp), (gui::Color{64, 64, 64}));

    // The emulation keeps what the operator sets.
    AnswerRealNumber("-2.5");
    MainItem(main::kAmplitude).OperatorClick();
    ProcessEvents();
    EXPECT_EQ(ButtonText(main::kAmplitude), "-2.5 ");
    EXPECT_THAT(backend_.BoxTexts(), ElementsAre("Unable to Load VISA32.DLL.  Livemode disabled."));
}

// A VXI name mapped onto a gateway's VXI-11 device is found, told by its attributes and used,
// as a mapped socket is.
TEST_F(StartUpTest, SearchFindsAVxiModuleBehindAVxi11Gateway) {
    Simulator gateway(scratch_.Path(), "gateway", {"--vxi11-port", "0"});
    SetResourceMap("VXI0::8::INSTR  TCPIP0::127.0.0.1::gpib0,9::INSTR  vxi11-port=" +
                   std::to_string(gateway.Vxi11Port()) +
                   " manf=" + Hex(vxi_identification::kManufacturerCode) +
                   " model=" + Hex(vxi_identification::kModelCodes[0]) + " slot=8\n");
    Start("k2260-sfp");

    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    EXPECT_THAT(backend_.ModalsRun(), IsEmpty());
    EXPECT_EQ(App().Instrument().GetLiveFlag(), 1);
    EXPECT_EQ(FrameText(main::kSlotBox), "8");
    EXPECT_EQ(FrameText(main::kResourceBox), "VXI0::8");
    const std::vector<std::string> log = gateway.Log();
    ASSERT_GE(log.size(), 2u);
    // The driver's session opening reads the event status away first.
    EXPECT_EQ(log[0], "*ESR?");
    EXPECT_EQ(log[1], "OUTP2:STAT:ACT?;*ESR?");
    EXPECT_EQ(log.back(), "OUTP:FILT:LPAS:STAT?;*ESR?");
}

} // namespace
} // namespace e2e
