/*
 * Holds the program's fixed texts in one map and looks them up by number. LoadString and HasString
 * both go through Table, which builds the map on its first call and only hands it out after that,
 * so there is no set-up call to make first.
 */
#include "resources/StringTable.h"

#include "resources/ResourceIds.h"

#include <map>

namespace resources {

namespace {

// A function rather than a global, so the map exists even when another file's static initialiser
// asks for a string first. C++ also guarantees that it is built once if several threads make the
// first call together.
const std::map<int, std::string>& Table() {
    using namespace ids::str;
    // The order of entries doesn't matter, as the map sorts by id. If an id were listed twice, the
    // map would keep the first text and drop the second without a message. Two ids may have equal
    // texts, as kOutputImpedance50Ohms and kImpedance50Ohms do.
    static const std::map<int, std::string> table = {
        {kAppTitle, "Corvena K2260 Soft Front Panel"},
        {kFrameTitle, "Corvena K2260 ARB/Sweep/Function Generator"},
        {kIdentity, "CORVENA-SYSTEMS,K2260"},
        {kCompanionProbeFailed,
         "System error encountered while searching for 2261.  This may mean that firmware "
         "revision on 61/60 is wrong.  Exit soft front panel as soon as possible, then remove "
         "all 2261's from frame, set the 2260 servant area to 0 restart the SFP and then select "
         "the 'About' from the menu and check the version."},
        {kTimeOut, "Time Out !"},
        {kInstrumentErrorFormat, "Instrument reports error: %s"},
        // Panel names; the frame finds panels by these texts, double blanks included.
        {kMainPanelName, "Main Panel"},
        {kFreqPanelName, "Frequency Panel"},
        {kModPanelName, "Modulation Panel"},
        {kOutpAmpPanelName, "Corvena K2261 Control Panel"},
        {kStatusPanelName, "Status Panel"},
        {kSegListPanelName, "Segment List Panel"},
        {kSeqListPanelName, "Sequence  List Panel"},
        {kFreqListPanelName, "Frequency List  Panel"},
        {kOutputOff, "Output OFF"},
        {kOutputOn, "Output ON"},
        // Main panel.
        {kFunctionDc, "DC"},
        {kFunctionSine, "Sine"},
        {kFunctionSquare, "Square"},
        {kFunctionTriangle, "Triangle"},
        {kFunctionRamp, "Ramp"},
        {kFunctionArb, "ARB"},
        {kFreqModeContinuous, "Contin."},
        {kFreqModeFixed, "Fixed"},
        {kFreqModeSweep, "Sweep"},
        {kFreqModeList, "List"},
        {kFreqModeFsk, "FSK"},
        {kUnitsDbm, "dBm"},
        {kUnitsVolts, "Volts"},
        {kUnitsVPeak, "V Peak"},
        {kUnitsVPeakToPeak, "V P-P"},
        {kUnitsVRms, "V RMS"},
        {kUnitsWatts, "Watts"},
        {kFilterOff, "OFF"},
        {kFilter250kHz, ".25 MHz."},
        {kFilter10MHz, "10 MHz."},
        {kPolarityPositive, "Positive"},
        {kPolarityNegative, "Negative"},
        {kOutputImpedance50Ohms, "50 Ohms"},
        {kOutputImpedance75Ohms, "75 Ohms"},
        // Frequency panel and its edit modes.
        {kSpacingLog, "Log"},
        {kSpacingLinear, "Linear"},
        {kFreqRangeLow, "Low"},
        {kFreqRangeHigh, "High"},
        {kRefSourceInt1, "INT 1"},
        {kRefSourceInt2, "INT 2"},
        {kRefSourceExternal, "EXTERNAL"},
        {kRefSourceClk10, "CLK 10"},
        {kRefSourceEclTrig0, "ECL TRIG 0"},
        {kRefSourceEclTrig1, "ECL TRIG 1"},
        {kFskSourceExternal, "External"},
        {kFskSourceTtlTrig0, "TTL Trigger 0"},
        {kFskSourceTtlTrig1, "TTL Trigger 1"},
        {kFskSourceTtlTrig2, "TTL Trigger 2"},
        {kFskSourceTtlTrig3, "TTL Trigger 3"},
        {kFskSourceTtlTrig4, "TTL Trigger 4"},
        {kFskSourceTtlTrig5, "TTL Trigger 5"},
        {kFskSourceTtlTrig6, "TTL Trigger 6"},
        {kFskSourceTtlTrig7, "TTL Trigger 7"},
        {kEditModeStartStop, "Start / Stop"},
        {kEditModeStartCenter, "Start / Center"},
        {kEditModeStartSpan, "Start / Span"},
        {kEditModeCenterSpan, "Center / Span"},
        {kEditModeCenterStop, "Center / Stop"},
        {kEditModeStopSpan, "Stop / Span"},
        // Modulation panel.
        {kModulationDisabled, "Disabled"},
        {kModulationEnabled, "Enabled"},
        {kDeviationDegrees, "Degrees"},
        {kDeviationRadians, "Radians"},
        {kPmSourceDigitalPort, "Digital Port"},
        {kPmSourceInternal, "Internal"},
        {kPmSourceVxiDataBus, "VXI Data Bus"},
        {kPmSourceVxiLocalBus, "VXI Local Bus"},
        // Companion-module panel.
        {kImpedance50Ohms, "50 Ohms"},
        {kImpedance75Ohms, "75 Ohms"},
        {kImpedance1MegOhm, "1 MegOhm"},
        {kImpedance0Ohm, "0 Ohm"},
        {kAttenuation0dB, "0 dB."},
        {kAttenuation20dB, "20 dB."},
    };
    return table;
}

} // namespace

// Returns a copy, so a caller may change the text without touching the table.
std::string LoadString(int id) {
    const auto& table = Table();
    const auto found = table.find(id);
    // A missing id gives empty text and no exception, unlike MenuResource: 3051 gives an empty
    // string, 3056 gives "TTL Trigger 5". A wrong id therefore shows up as a blank and not as an
    // error.
    return found == table.end() ? std::string() : found->second;
}

// Tells a missing id from an entry whose text is empty, which the result of LoadString can't.
bool HasString(int id) {
    return Table().contains(id);
}

} // namespace resources
