// Every operation of the table, driven through its own instrument member: the message the live
// instrument hands the driver is the message the traced instrument records, for values that
// print differently in different formats.
#include "instrument/OperationTable.h"

#include "instrument/IoTrace.h"
#include "instrument/LiveInstrument.h"
#include "instrument/TracedInstrument.h"
#include "setups/EmulatedInstrument.h"
#include "support/FakeDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using operations::Operation;

// A text that every text and list row takes.
constexpr const char* kText = "SEG1,SEG2";
constexpr double kValues[] = {1234567, 0.1, 1e-7, -0.000123456789, 99999999};

// The message the driver makes of a call, as the driver joins a header and its argument.
std::string Message(const DriverCall& call) {
    return operations::Message(call.header, call.entry == "kvx2260_cmdReal" ||
                                                    call.entry == "kvx2260_cmdInt" ||
                                                    call.entry == "kvx2260_cmdString"
                                                ? call.argument
                                                : "");
}

std::vector<std::string> LiveMessages(const std::function<void(CInstrument&)>& run) {
    FakeDriver& fake = FakeDriver::Instance();
    fake.Clear();
    {
        // A function other than DC, so the frequency goes over the bus.
        CLiveInstrument live(kTestSession, fake.driverEntries, fake.visaEntries,
                             [] { return int16_t{1}; });
        run(live);
    }
    std::vector<std::string> messages;
    for (const DriverCall& call : fake.calls) {
        if (call.entry != "kvx2260_close") {
            messages.push_back(Message(call));
        }
    }
    return messages;
}

std::vector<std::string> TracedWrites(const std::function<void(CInstrument&)>& run) {
    CIoTrace trace;
    CTracedInstrument traced(std::make_unique<CEmulatedInstrument>(), trace);
    run(traced);
    std::vector<std::string> writes;
    for (const TraceEntry& entry : trace.Entries()) {
        if (entry.direction == TraceDirection::kWrite) {
            writes.push_back(entry.text);
        }
    }
    return writes;
}

// How the row's member is called with value; false when the row has no member to call.
std::function<void(CInstrument&)> Call(const Operation& row, double value) {
    if (row.setReal != nullptr) {
        return [&row, value](CInstrument& i) { row.setReal(i, value, 1); };
    }
    if (row.getReal != nullptr) {
        return [&row, value](CInstrument& i) {
            double answer = value;
            row.getReal(i, answer);
        };
    }
    if (row.setInteger != nullptr) {
        return [&row, value](CInstrument& i) { row.setInteger(i, static_cast<int32_t>(value), 1); };
    }
    if (row.getInteger != nullptr) {
        return [&row, value](CInstrument& i) {
            int16_t answer = static_cast<int16_t>(value);
            row.getInteger(i, answer);
        };
    }
    if (row.setText != nullptr) {
        return [&row](CInstrument& i) { row.setText(i, kText, 1); };
    }
    if (row.command != nullptr) {
        return [&row](CInstrument& i) { row.command(i); };
    }
    if (row.getText != nullptr) {
        return [&row](CInstrument& i) {
            std::vector<char> buffer(CInstrument::kCatalogBufferSize, '\0');
            row.getText(i, buffer.data());
        };
    }
    return {};
}

// What a row is called with: the reals above, indices and small numbers that every token table
// holds for the rest.
std::vector<double> ValuesFor(const Operation& row) {
    if (row.setReal != nullptr || row.getReal != nullptr) {
        return {std::begin(kValues), std::end(kValues)};
    }
    return {0, 1};
}

// The argument text the row's own formatter makes of value.
std::string Argument(const Operation& row, double value) {
    switch (row.argument) {
    case operations::Argument::kReal:
        return operations::ArgumentText(row, value);
    case operations::Argument::kInteger:
    case operations::Argument::kEnumerated:
        return operations::ArgumentText(row, static_cast<int32_t>(value));
    case operations::Argument::kText:
    case operations::Argument::kList:
        return operations::ArgumentText(row, std::string_view(kText));
    default:
        return "";
    }
}

TEST(OperationTable, LiveAndTracedInstrumentsSendTheSameMessageForEveryOperation) {
    for (const Operation& row : operations::Rows()) {
        for (const double value : ValuesFor(row)) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(value));
            const auto run = Call(row, value);
            ASSERT_TRUE(run) << "a row without its member";
            const std::vector<std::string> live = LiveMessages(run);
            EXPECT_EQ(TracedWrites(run), live);
            // The message is the row's own: its header, and a setting's argument in its text.
            ASSERT_EQ(live.size(), 1u);
            EXPECT_EQ(live[0], operations::Message(row.header, Argument(row, value)));
        }
    }
}

// The emulated instrument keeps each setting where its row says: what a Set row stores, the Get
// row of the same place answers.
TEST(OperationTable, EmulatedInstrumentAnswersWhatEachStoredRowSet) {
    int pairs = 0;
    for (const Operation& set : operations::Rows()) {
        for (const Operation& get : operations::Rows()) {
            if (set.setReal != nullptr && get.getReal != nullptr && set.stored.real != nullptr &&
                set.stored.real == get.stored.real) {
                SCOPED_TRACE(std::string(set.name) + " / " + get.name);
                // Set as a start/stop pair, center and span follow from start and stop.
                const std::string name = set.name;
                if (name == "SetCenterFrequency" || name == "SetSpanFrequency") {
                    continue;
                }
                CEmulatedInstrument instrument;
                set.setReal(instrument, 1234.5, 1);
                double answer = 0;
                get.getReal(instrument, answer);
                EXPECT_EQ(answer, 1234.5);
                ++pairs;
            }
            if (set.setInteger != nullptr && get.getInteger != nullptr &&
                set.stored.index != nullptr && set.stored.index == get.stored.index) {
                SCOPED_TRACE(std::string(set.name) + " / " + get.name);
                CEmulatedInstrument instrument;
                set.setInteger(instrument, 1, 1);
                int16_t answer = -1;
                get.getInteger(instrument, answer);
                EXPECT_EQ(answer, 1);
                ++pairs;
            }
        }
    }
    EXPECT_GE(pairs, 30) << "the stored places of the table's settings";
}

// A row left out would leave an empty row at the end and every later id on the wrong row.
TEST(OperationTable, EveryIdHasItsOwnRow) {
    EXPECT_STREQ(operations::Row(operations::Op::kSetSweepTriggerTimer).name,
                 "SetSweepTriggerTimer");
    EXPECT_STREQ(operations::Row(operations::Op::kSetStopFrequency).name, "SetStopFrequency");
    EXPECT_STREQ(operations::Row(operations::Op::kGetOffsetMax).name, "GetOffsetMax");
    for (const Operation& row : operations::Rows()) {
        ASSERT_NE(row.name, nullptr);
        EXPECT_NE(row.header, nullptr) << row.name;
    }
}

} // namespace
