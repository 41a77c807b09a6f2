/*
 * Pins the texts behind the string ids by comparing LoadString with literals. Loose texts, ordered
 * lists and label pairs each have a table that one loop walks, with a trace naming the failing
 * entry. Other tests cover the spacing inside longer texts and the answer to an unknown id. The
 * tests share only constant data, so their order does not matter.
 */
#include "resources/StringTable.h"

#include "resources/ResourceIds.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using resources::LoadString;
namespace str = resources::ids::str;

struct StringCase {
    int id;
    std::string text;
};

// Texts the frame and panels compare or show byte for byte.
const std::vector<StringCase> kExactTexts = {
    {str::kAppTitle, "Corvena K2260 Soft Front Panel"},
    {str::kFrameTitle, "Corvena K2260 ARB/Sweep/Function Generator"},
    {str::kIdentity, "CORVENA-SYSTEMS,K2260"},
    {str::kTimeOut, "Time Out !"},
    {str::kInstrumentErrorFormat, "Instrument reports error: %s"},
    {str::kMainPanelName, "Main Panel"},
    {str::kFreqPanelName, "Frequency Panel"},
    {str::kModPanelName, "Modulation Panel"},
    {str::kOutpAmpPanelName, "Corvena K2261 Control Panel"},
    {str::kStatusPanelName, "Status Panel"},
    {str::kSegListPanelName, "Segment List Panel"},
    {str::kSeqListPanelName, "Sequence  List Panel"},
    {str::kFreqListPanelName, "Frequency List  Panel"},
    {str::kOutputOff, "Output OFF"},
    {str::kOutputOn, "Output ON"},
    {str::kFilter250kHz, ".25 MHz."},
    {str::kUnitsVPeakToPeak, "V P-P"},
    {str::kImpedance0Ohm, "0 Ohm"},
    {str::kAttenuation20dB, "20 dB."},
    {str::kEditModeStartCenter, "Start / Center"},
    {str::kEditModeStopSpan, "Stop / Span"},
    {str::kFskSourceTtlTrig5, "TTL Trigger 5"},
    {str::kPmSourceVxiLocalBus, "VXI Local Bus"},
    {str::kPmSourceVxiDataBus, "VXI Data Bus"},
    {str::kOutputImpedance75Ohms, "75 Ohms"},
};

// The comparison is exact, including odd spacing and punctuation such as the blank in "Time Out !"
// and the final full stop in ".25 MHz.".
TEST(StringTable, HoldsTheQuotedTextsExactly) {
    for (const auto& entry : kExactTexts) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(LoadString(entry.id), entry.text);
    }
}

// Both names are also in kExactTexts. Searching for the fragment around the double blank makes a
// failure point at the spacing, should someone tidy the texts.
TEST(StringTable, PanelNamesWithTwoBlanksKeepBoth) {
    EXPECT_NE(LoadString(str::kSeqListPanelName).find("Sequence  List"), std::string::npos);
    EXPECT_NE(LoadString(str::kFreqListPanelName).find("List  Panel"), std::string::npos);
}

TEST(StringTable, CompanionProbeMessageKeepsTwoBlanksAfterEachFullStop) {
    const std::string text = LoadString(str::kCompanionProbeFailed);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 on a match, npos otherwise.
    EXPECT_EQ(text.rfind("System error encountered while searching for 2261.  This may mean", 0),
              0u);
    // The adjacent literals join into one fragment, so this passage must appear unbroken, with the
    // two blanks after "wrong." intact.
    EXPECT_NE(text.find("is wrong.  Exit soft front panel as soon as possible, then remove all "
                        "2261's from frame, set the 2260 servant area to 0 restart the SFP"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("select the 'About' from the menu and check the version."));
}

// Lists whose entry position is the code sent: the order of the ids is the order of the codes,
// so a swapped id would send the wrong code.
TEST(StringTable, ListEntriesInCodeOrder) {
    // Each entry holds the ids first and their texts second, matched by position: in the first
    // list, position 2 pairs kFunctionSquare with "Square". A new choice needs its id and its text
    // inserted at the same place in both halves.
    const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> lists = {
        {{str::kFunctionDc, str::kFunctionSine, str::kFunctionSquare, str::kFunctionTriangle,
          str::kFunctionRamp, str::kFunctionArb},
         {"DC", "Sine", "Square", "Triangle", "Ramp", "ARB"}},
        {{str::kFreqModeContinuous, str::kFreqModeFixed, str::kFreqModeSweep, str::kFreqModeList,
          str::kFreqModeFsk},
         {"Contin.", "Fixed", "Sweep", "List", "FSK"}},
        {{str::kUnitsDbm, str::kUnitsVolts, str::kUnitsVPeak, str::kUnitsVPeakToPeak,
          str::kUnitsVRms, str::kUnitsWatts},
         {"dBm", "Volts", "V Peak", "V P-P", "V RMS", "Watts"}},
        {{str::kFilterOff, str::kFilter250kHz, str::kFilter10MHz}, {"OFF", ".25 MHz.", "10 MHz."}},
        {{str::kRefSourceInt1, str::kRefSourceInt2, str::kRefSourceExternal, str::kRefSourceClk10,
          str::kRefSourceEclTrig0, str::kRefSourceEclTrig1},
         {"INT 1", "INT 2", "EXTERNAL", "CLK 10", "ECL TRIG 0", "ECL TRIG 1"}},
        {{str::kFskSourceExternal, str::kFskSourceTtlTrig0, str::kFskSourceTtlTrig1,
          str::kFskSourceTtlTrig2, str::kFskSourceTtlTrig3, str::kFskSourceTtlTrig4,
          str::kFskSourceTtlTrig5, str::kFskSourceTtlTrig6, str::kFskSourceTtlTrig7},
         {"External", "TTL Trigger 0", "TTL Trigger 1", "TTL Trigger 2", "TTL Trigger 3",
          "TTL Trigger 4", "TTL Trigger 5", "TTL Trigger 6", "TTL Trigger 7"}},
        {{str::kEditModeStartStop, str::kEditModeStartCenter, str::kEditModeStartSpan,
          str::kEditModeCenterSpan, str::kEditModeCenterStop, str::kEditModeStopSpan},
         {"Start / Stop", "Start / Center", "Start / Span", "Center / Span", "Center / Stop",
          "Stop / Span"}},
        {{str::kPmSourceDigitalPort, str::kPmSourceInternal, str::kPmSourceVxiDataBus,
          str::kPmSourceVxiLocalBus},
         {"Digital Port", "Internal", "VXI Data Bus", "VXI Local Bus"}},
        {{str::kImpedance50Ohms, str::kImpedance75Ohms, str::kImpedance1MegOhm},
         {"50 Ohms", "75 Ohms", "1 MegOhm"}},
    };
    for (const auto& [ids, texts] : lists) {
        // Equal lengths are required before the loop, since texts is indexed with a position that
        // is bounded only by ids. It also catches an id added without its text.
        ASSERT_EQ(ids.size(), texts.size());
        for (size_t position = 0; position < ids.size(); ++position) {
            // The trace shows the expected text, which tells the entry apart more readily than a
            // bare number.
            SCOPED_TRACE(texts[position]);
            EXPECT_EQ(LoadString(ids[position]), texts[position]);
        }
    }
}

TEST(StringTable, ToggleLabelPairs) {
    // Some labels read the same as entries of the ordered lists but have their own ids:
    // kOutputImpedance50Ohms and kImpedance50Ohms both give "50 Ohms". Each id is looked up
    // separately, so changing one text does not hide behind the other.
    const std::vector<std::pair<int, std::string>> labels = {
        {str::kPolarityPositive, "Positive"},
        {str::kPolarityNegative, "Negative"},
        {str::kOutputImpedance50Ohms, "50 Ohms"},
        {str::kOutputImpedance75Ohms, "75 Ohms"},
        {str::kSpacingLog, "Log"},
        {str::kSpacingLinear, "Linear"},
        {str::kFreqRangeLow, "Low"},
        {str::kFreqRangeHigh, "High"},
        {str::kModulationDisabled, "Disabled"},
        {str::kModulationEnabled, "Enabled"},
        {str::kDeviationDegrees, "Degrees"},
        {str::kDeviationRadians, "Radians"},
        {str::kAttenuation0dB, "0 dB."},
        {str::kAttenuation20dB, "20 dB."},
    };
    for (const auto& [id, text] : labels) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LoadString(id), text);
    }
}

TEST(StringTable, UnknownIdAnswersEmpty) {
    // An unknown string id gives an empty text instead of an exception, unlike an unknown menu id.
    // HasString is what tells the caller that the id itself is missing.
    EXPECT_EQ(LoadString(0), "");
    EXPECT_EQ(LoadString(3002), "");
    EXPECT_FALSE(resources::HasString(3002));
    // The known id guards against a HasString that answers false to everything.
    EXPECT_TRUE(resources::HasString(str::kStatusPanelName));
}

} // namespace
