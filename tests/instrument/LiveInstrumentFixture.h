#pragma once

#include "instrument/LiveInstrument.h"
#include "support/FakeDriver.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

// A live instrument on the fake driver, with the application's current function code held here
// (1, SIN, unless a test changes it).
class LiveInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Clear();
        instrument = Make(fake.driverEntries);
    }
    void TearDown() override {
        instrument.reset();
        EXPECT_EQ(fake.wrongSessionCalls, 0) << "a call went to another session";
    }

    std::unique_ptr<CLiveInstrument> Make(const dynlib::EntryResolver& driver) {
        return std::make_unique<CLiveInstrument>(kTestSession, driver, fake.visaEntries,
                                                 [this] { return functionCode; });
    }

    FakeDriver& fake = FakeDriver::Instance();
    int16_t functionCode = 1;
    std::unique_ptr<CLiveInstrument> instrument;
};
