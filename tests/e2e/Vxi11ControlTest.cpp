// Device control over VXI-11 through our VISA against the simulator: device_trigger reaching
// the instrument, and the device lock keeping other sessions out until it is given back.
#include "Vxi11Fixture.h"

#include <chrono>
#include <string>

namespace e2e {
namespace {

using namespace std::chrono_literals;

using Vxi11Control = Vxi11Fixture;

constexpr char kInstr[] = "TCPIP0::127.0.0.1::inst0::INSTR";

TEST_F(Vxi11Control, TriggerReachesTheInstrumentAsItsBusTrigger) {
    Start();
    const ViSession vi = Open(kInstr);
    EXPECT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    // The simulator records the bus trigger as *TRG, though the test never writes that text. The
    // wait allows up to two seconds for it.
    EXPECT_TRUE(sim_->WaitForMessage("*TRG", 2s));
    // 5 stands for a protocol this session does not support, so the call must fail with a status
    // of its own.
    EXPECT_EQ(viAssertTrigger(vi, 5), VI_ERROR_INV_PROT);
    // The link stays in step after it.
    EXPECT_EQ(Write(vi, "*OPC?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(vi).text, "1\n");
}

TEST_F(Vxi11Control, ALockKeepsOtherSessionsOutUntilItIsGivenBack) {
    Start();
    const ViSession holder = Open(kInstr);
    const ViSession other = Open("VXI0::8::INSTR"); // the same instrument by its mapped name
    // Bounds how long the refused write on this session may wait; the viLock calls pass their own
    // time-out of 0.
    ASSERT_EQ(viSetAttribute(other, VI_ATTR_TMO_VALUE, 300), VI_SUCCESS);
    ASSERT_EQ(viLock(holder, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_SUCCESS);
    ViAccessMode state = VI_NO_LOCK;
    EXPECT_EQ(viGetAttribute(holder, VI_ATTR_RSRC_LOCK_STATE, &state), VI_SUCCESS);
    EXPECT_EQ(state, static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK));
    // The second lock nests: the count is now 2, so the first viUnlock below still reports a
    // nested lock, the second frees the device and a third has nothing to give back.
    EXPECT_EQ(viLock(holder, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_SUCCESS_NESTED_EXCLUSIVE);

    EXPECT_EQ(viLock(other, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_ERROR_RSRC_LOCKED);
    // VISA errors are negative, so this accepts any error status and does not pin which one.
    EXPECT_LT(Write(other, "SOUR:FREQ 2000"), VI_SUCCESS);
    EXPECT_EQ(Write(holder, "*OPC?"), VI_SUCCESS);
    EXPECT_EQ(ReadText(holder).text, "1\n");

    EXPECT_EQ(viUnlock(holder), VI_SUCCESS_NESTED_EXCLUSIVE);
    EXPECT_EQ(viLock(other, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_ERROR_RSRC_LOCKED)
        << "a nested lock is held until its last unlock";
    EXPECT_EQ(viUnlock(holder), VI_SUCCESS);
    EXPECT_EQ(viUnlock(holder), VI_ERROR_SESN_NLOCKED);
    EXPECT_EQ(viLock(other, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_SUCCESS);
    EXPECT_EQ(viUnlock(other), VI_SUCCESS);
}

TEST_F(Vxi11Control, ClosingTheHolderOrOpeningLockedFreesAndTakesTheLock) {
    Start();
    ViSession first = VI_NULL;
    std::string name = kInstr;
    // Calls viOpen directly because the test needs the access mode and the failing status.
    ASSERT_EQ(viOpen(rm_, name.data(), VI_EXCLUSIVE_LOCK, 0, &first), VI_SUCCESS);
    ViSession second = VI_NULL;
    EXPECT_EQ(viOpen(rm_, name.data(), VI_EXCLUSIVE_LOCK, 0, &second), VI_ERROR_RSRC_LOCKED);
    EXPECT_EQ(second, static_cast<ViSession>(VI_NULL));
    // No viUnlock comes first: closing the session must itself release the lock, or the next
    // viOpen fails.
    EXPECT_EQ(viClose(first), VI_SUCCESS);
    ASSERT_EQ(viOpen(rm_, name.data(), VI_EXCLUSIVE_LOCK, 0, &second), VI_SUCCESS);
    EXPECT_EQ(viClose(second), VI_SUCCESS);
}

} // namespace
} // namespace e2e
