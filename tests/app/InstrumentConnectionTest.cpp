/*
 * Runs CInstrumentConnection::ConnectInstrument against a fake VISA, a fake driver and fake
 * dialogs, then checks which instrument it ends with, what the operator was shown and what was
 * closed. A test first arranges FakeEnvironment and then calls Connect, which builds a connection
 * on it and runs it once. The driver entries are free functions, so they reach the test's state
 * through one global pointer that is set when the driver library is loaded. A failed connection
 * ends in emulated mode and ConnectInstrument still answers 1. The parameterized suites check that
 * no VISA object stays open on the failing and the successful paths.
 */
#include "app/InstrumentConnection.h"

#include "app/VxiIdentification.h"
#include "instrument/Instrument.h"
#include "support/FakeVisa.h"

#include <gtest/gtest.h>

namespace {

using vxi_identification::kManufacturerCode;
using vxi_identification::kModelCodes;

// VI_SUCCESS_DEV_NPRESENT: viOpen opened the session, but the device did not answer.
constexpr ViStatus kOpenedWithWarning = 0x3FFF007DL;

// The driver's session-opening entries, answering what the test sets.
struct FakeDriver {
    // Init returns this as it stands, so a test can choose success, a warning (positive) or an
    // error (negative).
    ViStatus initStatus = VI_SUCCESS;
    std::string initResource;
    // 9 is neither VI_TRUE nor VI_FALSE, so a check for VI_FALSE passes only when Init was really
    // called with it.
    ViBoolean initIdQuery = 9;
    ViBoolean initReset = 9;
    ViInt32 timeOut = 0;
    ViBoolean errorQueryDetect = 0;
    // Sessions handed to Close, in call order; a session closed twice would appear twice.
    std::vector<ViSession> closed;
};
// The entries take no context argument, so they find their state here. It points into the
// environment that loaded the driver last and is valid only while that environment lives.
FakeDriver* driver = nullptr;

// Writes the session number whatever status it returns. The tests can thus tell whether the
// connection decides by the status or by the number when it closes a session.
ViStatus Init(ViRsrc resource, ViBoolean idQuery, ViBoolean reset, ViPSession session) {
    driver->initResource = resource;
    driver->initIdQuery = idQuery;
    driver->initReset = reset;
    *session = 4242;
    return driver->initStatus;
}
ViStatus TimeOut(ViSession, ViInt32 ms) {
    driver->timeOut = ms;
    return VI_SUCCESS;
}
ViStatus ErrorQueryDetect(ViSession, ViBoolean on) {
    driver->errorQueryDetect = on;
    return VI_SUCCESS;
}
ViStatus Close(ViSession session) {
    driver->closed.push_back(session);
    return VI_SUCCESS;
}

// Sets the session and the live flag directly, so a test sees a live instrument without any
// exchange with a driver.
class LiveStandIn : public CInstrument {
public:
    explicit LiveStandIn(uint32_t session) { session_ = session, liveFlag_ = 1; }
};

// Both libraries are present and complete by default; a test switches off just the part whose
// absence it examines.
class FakeEnvironment : public ConnectionEnvironment {
public:
    FakeVisa visa;
    FakeDriver driverState;
    bool visaPresent = true;
    bool driverPresent = true;
    bool driverHasInit = true;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> dialogs;
    std::optional<std::string> dialogAnswer; // nothing: Cancel; empty: the first entry
    // Goes up with each ShowWaitCursor and down with each RemoveWaitCursor, so 0 after connecting
    // means that the calls were balanced on that path.
    int waitDepth = 0;
    int driverLoads = 0;
    int busOperations = 0;

    std::unique_ptr<dynlib::EntryResolver> LoadVisaLibrary() override {
        return visaPresent ? std::make_unique<dynlib::EntryTable>(visa.Entries()) : nullptr;
    }
    // The load is counted before presence is checked, so a driver that cannot be loaded still
    // counts as one attempt. A null result means that the library is missing; a table without
    // kvx2260_init means that it loaded but lacks the entry.
    std::unique_ptr<dynlib::EntryResolver> LoadDriverLibrary() override {
        ++driverLoads;
        if (!driverPresent) {
            return nullptr;
        }
        // Must be set before the table is handed out, because each entry in it dereferences this
        // pointer.
        driver = &driverState;
        auto table = std::make_unique<dynlib::EntryTable>();
        if (driverHasInit) {
            table->Add("kvx2260_init", &Init);
        }
        table->Add("kvx2260_timeOut", &TimeOut);
        table->Add("kvx2260_errorQueryDetect", &ErrorQueryDetect);
        table->Add("kvx2260_close", &Close);
        return table;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Runs the exchanges at once, before returning, so their order is that of a direct call; only
    // the number of operations is added.
    void OverBus(const std::function<void()>& exchanges) override {
        ++busOperations;
        exchanges();
    }
    // An empty answer takes the front of the list, so the list must then hold at least one entry.
    // Any other text is returned unchecked, even if it was not offered.
    std::optional<std::string> SelectInstrument(const std::vector<std::string>& list) override {
        dialogs.push_back(list);
        if (dialogAnswer && dialogAnswer->empty()) {
            return list.front();
        }
        return dialogAnswer;
    }
    void ShowWaitCursor() override { ++waitDepth; }
    void RemoveWaitCursor() override { --waitDepth; }
    std::unique_ptr<CInstrument> CreateLiveInstrument(uint32_t session,
                                                      const dynlib::EntryResolver&,
                                                      const dynlib::EntryResolver&) override {
        return std::make_unique<LiveStandIn>(session);
    }
};

// Sets only the descriptor and the interface type; the rest keeps the defaults of FakeResource.
FakeResource Resource(const std::string& descriptor, ViUInt16 interfaceType) {
    FakeResource resource;
    resource.descriptor = descriptor;
    resource.interfaceType = interfaceType;
    return resource;
}

// A resource the search accepts: known manufacturer and first model code. The slot is not derived
// from the descriptor, so a test that reads the slot of VXI0::9 has to pass 9 itself.
FakeResource Vxi(const std::string& descriptor, ViInt16 slot = 8) {
    FakeResource resource = Resource(descriptor, VI_INTF_VXI);
    resource.manufacturer = kManufacturerCode;
    resource.model = kModelCodes[0];
    resource.slot = slot;
    return resource;
}

// Judged by its answer to *IDN? and not by manufacturer and model codes.
FakeResource Gpib(const std::string& descriptor, const std::string& identity) {
    FakeResource resource = Resource(descriptor, VI_INTF_GPIB);
    resource.identity = identity;
    return resource;
}

class InstrumentConnectionTest : public testing::Test {
protected:
    // Builds a new connection on each call, so a test of a repeated connect has to call
    // ConnectInstrument on the existing object instead.
    int Connect(CommandLineOptions options = {}) {
        connection = std::make_unique<CInstrumentConnection>(environment, options);
        return connection->ConnectInstrument();
    }
    // Needs an earlier Connect. Emulated mode has an instrument object too, so the flag and not
    // the pointer tells the modes apart.
    bool IsLive() const { return connection->Instrument()->GetLiveFlag() == 1; }

    // Declared before the connection so that it is destroyed after it: the connection was built on
    // this environment.
    FakeEnvironment environment;
    std::unique_ptr<CInstrumentConnection> connection;
};

// The answer is 1 although nothing live was found: it does not tell live from emulated. A missing
// VISA ends the attempt before the driver library is even tried.
TEST_F(InstrumentConnectionTest, WithoutVisaOneMessageThenEmulatedAndNoDriverLookedFor) {
    environment.visaPresent = false;
    EXPECT_EQ(Connect(), 1);
    EXPECT_EQ(environment.messages,
              std::vector<std::string>{"Unable to Load VISA32.DLL.  Livemode disabled."});
    EXPECT_EQ(environment.driverLoads, 0);
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(connection->ResourceName(), "?");
    EXPECT_EQ(connection->ConnectionColor(), (gui::Color{64, 64, 64}));
    EXPECT_EQ(environment.waitDepth, 0);
}

// The case changes an environment that already holds one acceptable VXI resource. The arranging
// step is a plain function pointer, so its lambda cannot capture anything.
struct FailureCase {
    const char* name;
    void (*arrange)(FakeEnvironment&);
    const char* message;
};

class ConnectionFailureTest : public InstrumentConnectionTest,
                              public testing::WithParamInterface<FailureCase> {};

// The resource is set before the case is arranged, because a case may alter resources[0]. The
// whole message list is compared, so a second message fails as well.
TEST_P(ConnectionFailureTest, EndsInEmulatedModeAfterOneMessage) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR")};
    GetParam().arrange(environment);
    EXPECT_EQ(Connect(), 1);
    EXPECT_EQ(environment.messages, std::vector<std::string>{GetParam().message});
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(environment.waitDepth, 0);
}

TEST_P(ConnectionFailureTest, LeavesNoVisaObjectOpen) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR")};
    GetParam().arrange(environment);
    Connect();
    EXPECT_TRUE(environment.visa.openObjects.empty());
    EXPECT_TRUE(environment.visa.strayCalls.empty());
}

// Messages are compared in full, and the one for the missing init entry has no "Livemode
// disabled." ending. VI_SUCCESS_MAX_CNT is a positive completion code, yet only plain VI_SUCCESS
// from the driver counts as opened.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConnectionFailureTest,
    testing::Values(
        FailureCase{"NoDriver", [](FakeEnvironment& e) { e.driverPresent = false; },
                    "Unable to load kvx2260.DLL.  Livemode disabled."},
        FailureCase{"NoResourceManager",
                    [](FakeEnvironment& e) { e.visa.openDefaultRMStatus = VI_ERROR_SYSTEM_ERROR; },
                    "Unable to Open Default RM.  Livemode disabled."},
        FailureCase{"SearchFails",
                    [](FakeEnvironment& e) { e.visa.findStatus = VI_ERROR_RSRC_NFOUND; },
                    "Unable to Find Resources.  Livemode disabled."},
        FailureCase{"NothingAccepted",
                    [](FakeEnvironment& e) { e.visa.resources[0].model = 0x1234; },
                    "Unable to Find kvx2260.  Livemode disabled."},
        FailureCase{"InitEntryMissing", [](FakeEnvironment& e) { e.driverHasInit = false; },
                    "Unable to find initialize functions for kvx2260"},
        FailureCase{"InitFails",
                    [](FakeEnvironment& e) { e.driverState.initStatus = VI_ERROR_TMO; },
                    "Unable to initialize kvx2260.  Livemode disabled."},
        FailureCase{"InitWarningIsAFailure",
                    [](FakeEnvironment& e) { e.driverState.initStatus = VI_SUCCESS_MAX_CNT; },
                    "Unable to initialize kvx2260.  Livemode disabled."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Either resource would be accepted alone. The VXI one wins without a dialog although the GPIB one
// is listed first.
TEST_F(InstrumentConnectionTest, PrefersTheOneVxiResourceAndOpensTheDriverOnIt) {
    environment.visa.resources = {Gpib("GPIB0::9::INSTR", "CORVENA-SYSTEMS,K2260A,0,A.02.00"),
                                  Vxi("VXI0::8::INSTR", 8)};
    EXPECT_EQ(Connect(), 1);
    EXPECT_TRUE(environment.messages.empty());
    EXPECT_TRUE(environment.dialogs.empty());
    EXPECT_EQ(environment.visa.lastFindExpression, "?*INSTR");
    EXPECT_EQ(environment.driverState.initResource, "VXI0::8::INSTR");
    EXPECT_EQ(environment.driverState.initIdQuery, VI_FALSE);
    EXPECT_EQ(environment.driverState.initReset, VI_FALSE);
    EXPECT_EQ(environment.driverState.timeOut, 12000);
    EXPECT_EQ(environment.driverState.errorQueryDetect, VI_TRUE);
    EXPECT_TRUE(IsLive());
    EXPECT_EQ(connection->Instrument()->GetSession(), 4242u);
    // The recorded name drops the "::INSTR" ending, while the driver was given the full
    // descriptor.
    EXPECT_EQ(connection->ResourceName(), "VXI0::8");
    EXPECT_EQ(connection->VisaSlot(), 8);
    EXPECT_EQ(connection->ConnectionColor(), (gui::Color{0, 255, 0}));
    EXPECT_EQ(environment.visa.openSessions, 0) << "every probe session is closed";
    EXPECT_EQ(environment.waitDepth, 0);
    // Each probe, the chosen resource's slot and the session opening, each over the bus.
    EXPECT_EQ(environment.busOperations, 4);
}

// K2261 is refused and K2260A accepted, so the letter after the model number does not matter. The
// recorded call is compared whole, so a line feed after the question mark would not match.
TEST_F(InstrumentConnectionTest, GpibIdentityComparesOnlyTheModelPrefix) {
    environment.visa.resources = {Gpib("GPIB0::9::INSTR", "CORVENA-SYSTEMS,K2261,0,A.01.00"),
                                  Gpib("GPIB0::10::INSTR", "CORVENA-SYSTEMS,K2260A,0,A.02.00")};
    Connect();
    EXPECT_EQ(environment.driverState.initResource, "GPIB0::10::INSTR");
    EXPECT_EQ(connection->ResourceName(), "GPIB0::10");
    const auto& calls = environment.visa.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "write *IDN?"), calls.end())
        << "the query goes without a line feed";
}

// The first four are each refused for a different reason: open status, interface type query,
// interface kind, manufacturer. The serial one carries valid VXI codes, so only its interface type
// can refuse it. The last shows that GPIB-VXI and the second model code are accepted; with one
// left, no dialog appears.
TEST_F(InstrumentConnectionTest, RejectsResourcesThatFailOrAreOfAnotherKind) {
    auto failingOpen = Vxi("VXI0::1::INSTR");
    failingOpen.openStatus = VI_ERROR_RSRC_NFOUND;
    auto failingType = Vxi("VXI0::2::INSTR");
    failingType.interfaceTypeStatus = VI_ERROR_NSUP_ATTR;
    FakeResource serial = Vxi("ASRL1::INSTR");
    serial.interfaceType = VI_INTF_ASRL;
    auto otherMaker = Vxi("VXI0::3::INSTR");
    otherMaker.manufacturer = 0xFFF;
    auto secondModel = Vxi("GPIB-VXI0::4::INSTR");
    secondModel.interfaceType = VI_INTF_GPIB_VXI;
    secondModel.model = kModelCodes[1];
    environment.visa.resources = {failingOpen, failingType, serial, otherMaker, secondModel};
    Connect();
    EXPECT_TRUE(environment.dialogs.empty());
    EXPECT_EQ(environment.driverState.initResource, "GPIB-VXI0::4::INSTR");
    EXPECT_EQ(environment.visa.openSessions, 0);
}

// The slot must be 9, that of the chosen resource, and not 8, that of the first one found.
TEST_F(InstrumentConnectionTest, TwoVxiResourcesAreOfferedInVisaOrder) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR"), Vxi("VXI0::9::INSTR", 9)};
    environment.dialogAnswer = "VXI0::9::INSTR";
    Connect();
    ASSERT_EQ(environment.dialogs.size(), 1u);
    EXPECT_EQ(environment.dialogs[0],
              (std::vector<std::string>{"VXI0::8::INSTR", "VXI0::9::INSTR"}));
    EXPECT_EQ(environment.driverState.initResource, "VXI0::9::INSTR");
    EXPECT_EQ(connection->VisaSlot(), 9);
}

// Cancelling is the operator's choice and no failure, so unlike the failure cases it shows no
// message.
TEST_F(InstrumentConnectionTest, CancellingTheDialogGivesEmulatedModeWithoutMessage) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR"), Vxi("VXI0::9::INSTR")};
    environment.dialogAnswer.reset();
    Connect();
    EXPECT_TRUE(environment.messages.empty());
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(connection->ResourceName(), "?");
}

// The second option lifts the identity check: a serial resource, refused in an ordinary search, is
// offered here. The empty answer picks the first entry.
TEST_F(InstrumentConnectionTest, AcceptAllShowsTheDialogEvenForOneResource) {
    environment.visa.resources = {Resource("ASRL1::INSTR", VI_INTF_ASRL)};
    environment.dialogAnswer = "";
    Connect({std::nullopt, true, false});
    ASSERT_EQ(environment.dialogs.size(), 1u);
    EXPECT_EQ(environment.driverState.initResource, "ASRL1::INSTR");
}

// The identity would fail a search, so success shows that none was made. The third option becomes
// the reset argument of Init.
TEST_F(InstrumentConnectionTest, GivenResourceSkipsSearchAndIdentity) {
    environment.visa.resources = {Gpib("GPIB0::9::INSTR", "SOMEONE ELSE")};
    environment.visa.resources[0].slot = -1;
    Connect({"GPIB0::9::INSTR", false, true});
    EXPECT_TRUE(environment.visa.lastFindExpression.empty());
    EXPECT_EQ(environment.driverState.initResource, "GPIB0::9::INSTR");
    EXPECT_EQ(environment.driverState.initReset, VI_TRUE);
    EXPECT_EQ(connection->ResourceName(), "GPIB0::9");
    EXPECT_EQ(connection->VisaSlot(), -1);
}

// The resource itself holds slot 8, so -1 can only come from the failed attribute read.
TEST_F(InstrumentConnectionTest, SlotIsMinusOneWhenVisaCannotTell) {
    auto resource = Vxi("VXI0::8::INSTR", 8);
    resource.slotStatus = VI_ERROR_NSUP_ATTR;
    environment.visa.resources = {resource};
    Connect();
    EXPECT_EQ(connection->VisaSlot(), -1);
}

// The name is recorded before the driver is opened and survives its failure. It is also put in
// upper case: "vxi0::8::instr" becomes "VXI0::8", with the ending removed in either case.
TEST_F(InstrumentConnectionTest, ResourceChosenBeforeTheDriverFailedStaysRecorded) {
    environment.visa.resources = {Vxi("vxi0::8::instr")};
    environment.driverState.initStatus = VI_ERROR_TMO;
    Connect();
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(connection->ResourceName(), "VXI0::8");
}

// The resource manager, the find list and every session are closed once the connection is
// made, on every way through it, and nothing is asked of an object that is not open.
struct PathCase {
    const char* name;
    void (*arrange)(FakeEnvironment&);
    CommandLineOptions options;
};

class ConnectionPathTest : public InstrumentConnectionTest,
                           public testing::WithParamInterface<PathCase> {};

// Two acceptable resources lead to the dialog unless the case narrows them to one or names a
// resource in its options.
TEST_P(ConnectionPathTest, LeavesNoVisaObjectOpen) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR"), Vxi("VXI0::9::INSTR", 9)};
    GetParam().arrange(environment);
    Connect(GetParam().options);
    EXPECT_TRUE(environment.visa.openObjects.empty());
    EXPECT_TRUE(environment.visa.strayCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConnectionPathTest,
    testing::Values(
        PathCase{
            "ChosenInTheDialog", [](FakeEnvironment& e) { e.dialogAnswer = "VXI0::9::INSTR"; }, {}},
        PathCase{"DialogCancelled", [](FakeEnvironment& e) { e.dialogAnswer.reset(); }, {}},
        PathCase{"OnlyOneAccepted",
                 [](FakeEnvironment& e) { e.visa.resources[1].manufacturer = 0xFFF; },
                 {}},
        PathCase{"GivenResource", [](FakeEnvironment&) {}, {"VXI0::9::INSTR", false, false}},
        PathCase{"GivenResourceThatDoesNotOpen",
                 [](FakeEnvironment&) {},
                 {"VXI0::7::INSTR", false, false}},
        PathCase{"ProbeOpenAnswersAWarning",
                 [](FakeEnvironment& e) { e.visa.resources[0].openStatus = kOpenedWithWarning; },
                 {}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// VXI0::7 is not among the resources, so VISA cannot open it and no slot may be asked. The driver
// is still tried on it, and the name is still recorded.
TEST_F(InstrumentConnectionTest, AResourceThatDoesNotOpenAgainIsAskedNoSlot) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR", 8)};
    Connect({"VXI0::7::INSTR", false, false});
    EXPECT_EQ(environment.visa.strayCalls, std::vector<std::string>{});
    EXPECT_EQ(connection->VisaSlot(), -1);
    EXPECT_EQ(connection->ResourceName(), "VXI0::7");
    EXPECT_EQ(environment.driverState.initResource, "VXI0::7::INSTR");
}

// A warning means that VISA did open a session, so refusing the resource does not remove the need
// to close it. One resource is left and is taken without a dialog.
TEST_F(InstrumentConnectionTest, AProbeThatOpensWithAWarningRejectsAndClosesTheSession) {
    auto warned = Vxi("VXI0::8::INSTR");
    warned.openStatus = kOpenedWithWarning;
    environment.visa.resources = {warned, Vxi("VXI0::9::INSTR", 9)};
    Connect();
    EXPECT_TRUE(environment.dialogs.empty());
    EXPECT_EQ(environment.driverState.initResource, "VXI0::9::INSTR");
    EXPECT_EQ(environment.visa.openSessions, 0);
}

// The refused warning leaves driver session 4242 open, which has to be closed before going on
// emulated.
TEST_F(InstrumentConnectionTest, ADriverSessionOpenedWithAWarningIsRefusedAndClosed) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR")};
    environment.driverState.initStatus = VI_SUCCESS_MAX_CNT;
    Connect();
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(environment.driverState.closed, std::vector<ViSession>{4242});
}

// Init wrote 4242 here too; only the negative status says that there is no session to close.
TEST_F(InstrumentConnectionTest, ADriverSessionThatFailedToOpenIsNotClosed) {
    environment.visa.resources = {Vxi("VXI0::8::INSTR")};
    environment.driverState.initStatus = VI_ERROR_TMO;
    Connect();
    EXPECT_FALSE(IsLive());
    EXPECT_TRUE(environment.driverState.closed.empty());
}

// The second call goes to the same object, answers 0 and must keep the instrument, since callers
// may hold the pointer.
TEST_F(InstrumentConnectionTest, SecondConnectDoesNothing) {
    EXPECT_EQ(Connect(), 1);
    CInstrument* first = connection->Instrument();
    EXPECT_EQ(connection->ConnectInstrument(), 0);
    EXPECT_EQ(connection->Instrument(), first);
}

} // namespace
