// Setups on the real front panel: settings made on one simulator, saved, recalled through a
// fresh front panel on a fresh simulator, and every setting compared over connections of
// their own; a recall that stops names the line; a save that cannot be written says so and
// leaves the old file; the same round trip in Emulated mode.
#include "ChildProcess.h"
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "instrument/Instrument.h"
#include "resources/ResourceIds.h"
#include "setups/SetupTable.h"

#include <QCoreApplication>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace e2e {
namespace {

namespace cmd = resources::ids::cmd;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Binary mode keeps carriage returns and control bytes as they are on disk, which the
// byte-for-byte comparisons below depend on. A file that cannot be opened reads as an empty
// string, so the failure shows up in the caller's comparison.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SetupTest : public FrontPanelTest {
protected:
    // Replaces the running front panel by a new one, so that nothing held in the old panel's
    // memory can stand in for what the setup file must bring back.
    void Restart(const std::string& commandLine) {
        app_.reset();
        // Qt carries out deleteLater() requests only when an event loop runs or when they are
        // asked for by type, as here. Sending them now destroys the old panel's leftovers before
        // the next panel is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Start(commandLine);
    }
    void SaveTo(const std::filesystem::path& path) {
        // The file answer is queued first because the command asks for its file while it runs.
        backend_.AnswerNextFile(path.string());
        Command(cmd::kSaveSetup);
    }
    void RecallFrom(const std::filesystem::path& path) {
        backend_.AnswerNextFile(path.string());
        Command(cmd::kRecallSetup);
    }
    // Every setting of the setups' table as the instrument answers it.
    static std::map<std::string, std::string> SettingsOf(const Simulator& simulator) {
        std::map<std::string, std::string> settings;
        for (const setup::SettingRow& row : setup::SettingRows()) {
            // A query without a reply is stored as "-", so the header stays in the map and differs
            // from any simulator that did answer.
            settings[row.header] = simulator.Ask(std::string(row.header) + "?").value_or("-");
        }
        // The corner of a filter that is off is not part of the state the panels show.
        if (settings["OUTP:FILT:LPAS:STAT"] == "0") {
            // If the filter is off on one simulator and on at the other, the maps still differ in
            // the STAT entry, which stays.
            settings.erase("OUTP:FILT:LPAS:FREQ");
        }
        return settings;
    }
};

// One row of the parameterized test. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct LiveState {
    const char* name;
    // The parts are joined with ";:" because a SCPI header after a bare semicolon continues from
    // the path of the one before; the colon returns to the root. Units precede the values that
    // they govern, as in PM:UNIT RAD before PM:DEV 1.5.
    const char* commands; // one program message for the first simulator
};

class SetupLiveTest : public SetupTest, public ::testing::WithParamInterface<LiveState> {};

TEST_P(SetupLiveTest, RecalledOnAFreshSimulatorGivesEverySettingBack) {
    Simulator first(scratch_.Path(), "first");
    // The *OPC? at the end gives Ask a reply to wait for, so the settings have been worked through
    // before the panel starts. A refused command would still show in the error queue, which the
    // next line reads.
    ASSERT_EQ(first.Ask(std::string(GetParam().commands) + ";*OPC?"), "1");
    ASSERT_EQ(first.Ask("SYST:ERR?"), "+0,\"No error\"");
    Start("k2260-sfp /a " + first.SocketResource());
    const auto file = scratch_.Path() / "setup.scpi";
    SaveTo(file);
    ASSERT_THAT(backend_.BoxTexts(), IsEmpty());
    const std::string script = Read(file);
    // rfind with position 0 can match at the very start only, so this is a "begins with" test;
    // what follows the "20" on that line is not compared.
    EXPECT_EQ(script.rfind("# CORVENA-SYSTEMS,K2260A,0,A.02.00 20", 0), 0u) << script;
    // Any SCPI client plays it back: the simulator's own replay takes every line.
    ChildProcess replay(K2260_SIM_PROGRAM, {"--replay", file.string()});
    const auto status = replay.WaitForExit(std::chrono::seconds(10));
    // The exit status has a meaning only if the replay ended by itself within the time, not by a
    // signal or not at all.
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0) << script;

    Simulator fresh(scratch_.Path(), "fresh");
    Restart("k2260-sfp /a " + fresh.SocketResource());
    RecallFrom(file);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty()) << script;
    // Both simulators are asked directly, so a panel that merely displays the right values does
    // not pass. The first one therefore has to live until here.
    EXPECT_EQ(SettingsOf(fresh), SettingsOf(first)) << script;
    // Read last, so the error queue covers the recall as well as the queries of the comparison.
    EXPECT_EQ(fresh.Ask("SYST:ERR?"), "+0,\"No error\"");
}

// LinearSweepOnTheSlowReference switches the low-pass filter on, so there SettingsOf keeps the
// corner frequency and it is compared too.
INSTANTIATE_TEST_SUITE_P(
    States, SetupLiveTest,
    ::testing::Values(
        LiveState{"AfterReset", "*RST"},
        LiveState{"SquareInVoltsIntoAnOpenLoad",
                  "SOUR:FUNC SQU;:SOUR:FREQ:RANG 1;:OUTP:LOAD INF;:SOUR:VOLT:UNIT V;"
                  ":VOLT 1.5;:VOLT:OFFS -0.25;:SOUR:FREQ 12345.678;:OUTP:STAT 1"},
        LiveState{"LinearSweepOnTheSlowReference",
                  "SOUR:ROSC:SOUR CLK10;:SOUR:FREQ:MODE SWE;:SOUR:FREQ:STAR 1500;"
                  ":SOUR:FREQ:STOP 25000;:SOUR:SWE:TIME 0.25;:SOUR:SWE:SPAC LIN;"
                  ":OUTP:FILT:LPAS:FREQ MIN;:OUTP:FILT:LPAS:STAT 1;:SOUR:VOLT:UNIT VPP;:VOLT 2"},
        LiveState{"PhaseModulationFskAndTheCompanion",
                  "SOUR:FUNC RAMP;:SOUR:RAMP:POL INV;:SOUR:PM:UNIT RAD;:SOUR:PM:DEV 1.5;"
                  ":SOUR:PM:SOUR VXI;:SOUR:PM:STAT ON;:SOUR:FREQ:FSK:SOUR TTLT3;"
                  ":SOUR:FREQ:FSK 1200,3400;:INP1:IMP 50;:INP2:ATT 20;:OUTP2:IMP 0;"
                  ":OUTP3:IMP 75;:OUTP2:ATT 20;:SOUR2:VOLT:LEV:IMM:OFFS 0.125;:OUTP2:STAT 0"},
        LiveState{"DcLevel", "SOUR:FUNC DC;:SOUR:VOLT:UNIT V;:VOLT:OFFS 1.25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, RecallStopsAtAnUndefinedHeaderAndNamesTheLine) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    const auto file =
        scratch_.Write("bad.scpi", "# hand-made\nSOUR:FUNC TRI\nSOUR:BOGUS 1\nSOUR:FUNC SQU\n");
    RecallFrom(file);

    ASSERT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_THAT(backend_.BoxTexts()[0],
                HasSubstr("Recall Setup stopped. Line 3 (SOUR:BOGUS 1): -113,"));
    EXPECT_THAT(backend_.BoxTexts()[0], HasSubstr("Undefined header"));
    // The settings before the bad line stay in force; a stopped recall does not take them back.
    EXPECT_EQ(simulator.Ask("SOUR:FUNC?"), "TRI");
    EXPECT_EQ(SelectedText(resources::ids::main::kFunction), "Triangle"); // read again
    EXPECT_EQ(CountOf(simulator.Log(), "SOUR:FUNC SQU;*ESR?"), 0);
    // The -113 shown in the box has been taken out of the instrument's queue, leaving nothing
    // behind for the next reader.
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

TEST_F(SetupTest, SaveIntoAFolderThatCannotBeWrittenSaysSo) {
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    // Root writes into read-only folders; a folder that is a regular file stops everyone.
    const auto notAFolder = scratch_.Write("plain", "x");
    SaveTo(notAFolder / "setup.scpi");
    ASSERT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_THAT(backend_.BoxTexts()[0], HasSubstr("Unable to save the setup to "));
    EXPECT_THAT(backend_.BoxTexts()[0], HasSubstr("Not a directory"));
    EXPECT_EQ(Read(notAFolder), "x");
}

TEST_F(SetupTest, SaveThatTheInstrumentBreaksOffLeavesTheOldFileByteForByte) {
    // The simulator drops the connection at this query, so the save fails while it is still
    // collecting settings.
    Simulator simulator(scratch_.Path(), "sim", {"--drop-on", "SOUR:PM:DEV?"});
    Start("k2260-sfp /a " + simulator.SocketResource());
    // Mixed content on purpose: the carriage returns and the final control byte would reveal a
    // file that was rewritten as text.
    const std::string before = "# the old setup\r\nVOLT 1\r\n\x01";
    const auto old = scratch_.Write("kept.scpi", before);
    SaveTo(old);
    ASSERT_EQ(backend_.BoxTexts().size(), 1u);
    EXPECT_THAT(backend_.BoxTexts()[0], HasSubstr("VI_ERROR_CONN_LOST"));
    EXPECT_EQ(Read(old), before);
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path())) {
        // The old file itself passes, since "kept.scpi" has no dot in front; a working file named
        // like ".kept.scpi.tmp" would be caught.
        EXPECT_EQ(entry.path().filename().string().find(".kept.scpi"), std::string::npos)
            << "a file was left beside: " << entry.path();
    }
}

TEST_F(SetupTest, EmulatedRoundTrip) {
    Start("k2260-sfp"); // no resource: Emulated mode after one message
    ASSERT_EQ(App().Instrument().GetLiveFlag(), 0);
    // Drops the start-up message, so that the later checks for no boxes see only what saving or
    // recalling put up.
    backend_.ClearBoxes();
    // This reference belongs to the current application and must not be used after Restart. That
    // is why the values are copied into a map first.
    CInstrument& original = App().Instrument();
    original.SetFunction(3, 1);
    original.SetVoltageUnits(4, 1);
    original.SetAmplitude(0.75, 1);
    original.SetOutputFilter(2, 1);
    original.SetFrequencyMode(2, 1);
    original.SetStopFrequency(5e5, 0, 1);
    original.SetOutput2Attenuation(1, 1);
    std::map<std::string, std::string> saved;
    for (const setup::SettingRow& row : setup::SettingRows()) {
        saved[row.header] = setup::ReadSettingArgument(original, row).value_or("-");
    }
    const auto file = scratch_.Path() / "emulated.scpi";
    SaveTo(file);
    ASSERT_THAT(backend_.BoxTexts(), IsEmpty());
    EXPECT_EQ(Read(file).rfind("# Emulated K2260 (no instrument) 20", 0), 0u);

    Restart("k2260-sfp");
    backend_.ClearBoxes();
    RecallFrom(file);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    std::map<std::string, std::string> recalled;
    for (const setup::SettingRow& row : setup::SettingRows()) {
        recalled[row.header] = setup::ReadSettingArgument(App().Instrument(), row).value_or("-");
    }
    EXPECT_EQ(recalled, saved);
    EXPECT_EQ(SelectedText(resources::ids::main::kFunction), "Triangle"); // the panel read again
}

// The settings lines of a saved setup, by header.
std::map<std::string, std::string> SavedSettings(const std::string& script) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.find(' ');
        // The test for an empty line has to come before front(). A line such as "SOUR:FREQ:FSK
        // 1200,3400" is split at its first blank into the header and "1200,3400"; lines without a
        // blank are passed over.
        if (!line.empty() && line.front() != '#' && blank != std::string::npos) {
            settings[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    return settings;
}

// Another program writes its setups in long forms, mixed case and with the optional nodes.
TEST_F(SetupTest, ALongFormSetupRecalledInEmulatedModeSavesAsInLiveMode) {
    const auto longForms =
        scratch_.Write("long.scpi", "# long forms\r\n"
                                    "SOURce:ROSCillator:SOURce CLK10\r\n"
                                    "SOURce:FUNCtion:SHAPe SQU\r\n"
                                    "source:frequency:range 1\r\n"
                                    "OUTPut1:LOAD INF\r\n"
                                    "SOURce:VOLTage:UNIT:VOLTage V\r\n"
                                    "SOURCE:VOLTAGE:LEVEL:IMMEDIATE:AMPLITUDE 1.5\r\n"
                                    "VOLT:OFFSET 0.5\r\n"
                                    ":SOURce:FREQuency:CW 12345.678\r\n"
                                    "SOURce:SWEep:TIME 0.25\r\n"
                                    "Source:Sweep:Spacing LIN\r\n"
                                    "SOURce:RAMP:POLarity INV\r\n"
                                    "SOURce:PM:UNIT:ANGLe RAD\r\n"
                                    "SOURce:PM:DEViation 1.5\r\n"
                                    "OUTPut:STATe 1\r\n");
    Simulator simulator(scratch_.Path(), "sim");
    Start("k2260-sfp /a " + simulator.SocketResource());
    RecallFrom(longForms);
    ASSERT_THAT(backend_.BoxTexts(), IsEmpty());
    const auto live = scratch_.Path() / "live.scpi";
    SaveTo(live);
    ASSERT_THAT(backend_.BoxTexts(), IsEmpty());
    // In Live mode the header goes out as the file spells it, not shortened, and without the
    // line's carriage return.
    EXPECT_EQ(CountOf(simulator.Log(), "VOLT:OFFSET 0.5;*ESR?"), 1);

    Restart("k2260-sfp");
    backend_.ClearBoxes();
    RecallFrom(longForms);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());
    const auto emulated = scratch_.Path() / "emulated.scpi";
    SaveTo(emulated);
    EXPECT_THAT(backend_.BoxTexts(), IsEmpty());

    const auto liveSettings = SavedSettings(Read(live));
    const auto emulatedSettings = SavedSettings(Read(emulated));
    std::istringstream lines(Read(longForms));
    int compared = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.front() == '#') {
            continue;
        }
        // Maps the spelling in the file to the table's row, for example VOLT:OFFSET to VOLT:OFFS,
        // the header under which both saves list it. Cutting at the blank also removes the
        // argument with its carriage return.
        const setup::SettingRow* row = setup::FindSettingRow(line.substr(0, line.find(' ')));
        ASSERT_NE(row, nullptr) << line;
        SCOPED_TRACE(row->header);
        // at() throws for a missing key, so the live entry is asserted first, while a missing
        // emulated one becomes "-" and fails as an ordinary mismatch.
        ASSERT_EQ(liveSettings.count(row->header), 1u);
        EXPECT_EQ(emulatedSettings.count(row->header) == 1 ? emulatedSettings.at(row->header) : "-",
                  liveSettings.at(row->header));
        ++compared;
    }
    // The file has fifteen lines, one of them a comment. The count keeps the loop from passing
    // without having compared everything.
    EXPECT_EQ(compared, 14);
    // The loop shows only that both modes agree; this pins one value to what the file asked for.
    EXPECT_EQ(emulatedSettings.at("VOLT:OFFS"), "0.5");
    EXPECT_EQ(simulator.Ask("SYST:ERR?"), "+0,\"No error\"");
}

} // namespace
} // namespace e2e
