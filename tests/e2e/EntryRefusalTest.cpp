// Typed text that is no number, against the simulator: the entry dialog stays open and says
// what it takes, and nothing reaches the instrument (compared with the simulator's log).
#include "FrontPanelFixture.h"
#include "Simulator.h"
#include "resources/ResourceIds.h"

#include <gmock/gmock.h>

namespace e2e {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;
namespace main = resources::ids::main;
namespace number = resources::ids::number;

// One refused entry: where its button is, what is typed, and a piece of the message that must
// appear.
struct Refused {
    const char* name;
    int panelCommand; // shows the panel of the button
    int button;
    const char* typed;
    const char* whatItTakes; // a part of the message
};

// GoogleTest finds this overload by its argument and prints the case by name instead of as raw
// bytes.
void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

class EntryRefusalTest : public FrontPanelTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(EntryRefusalTest, TheDialogStaysOpenWithItsMessageAndNothingIsSent) {
    const Refused& c = GetParam();
    Simulator simulator(scratch_.Path(), "sim");
    StartOn(simulator);
    Command(c.panelCommand);
    ProcessEvents();

    // Counted after the panel is open, so the reads of opening it do not belong to the entry.
    const std::size_t before = simulator.Log().size();
    bool stayedOpen = false;
    // The answer is set up before the click, since the click is what opens the dialog. After OK
    // the dialog must still exist with one message box shown; Cancel then closes it.
    backend_.AnswerNextModal([&](gui::Dialog& dialog) {
        dialog.Item(number::kValueEdit).OperatorType(c.typed);
        dialog.Item(gui::kIdOk).OperatorClick();
        stayedOpen = dialog.IsCreated() && backend_.Boxes().size() == 1;
        dialog.Item(gui::kIdCancel).OperatorClick();
    });
    Item(c.button).OperatorClick();
    ProcessEvents();

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(backend_.Boxes().size(), 1u);
    EXPECT_THAT(backend_.Boxes()[0].text, ::testing::HasSubstr(c.whatItTakes));
    // Only the re-reads after a cancelled entry: no setting among them.
    const std::vector<std::string> log = simulator.Log();
    for (auto it = log.begin() + static_cast<long>(before); it != log.end(); ++it) {
        // The header ends at the first blank or ';'. Without the cut at ';' a setting such as
        // "VOLT 1;*ESR?" would end in '?' and pass for a query.
        const std::string header = it->substr(0, it->find_first_of(" ;"));
        EXPECT_TRUE(header.ends_with('?')) << "sent: " << *it;
    }
}

// These words tell the two messages apart: "2.5" is a proper real number, yet the attenuation must
// refuse it with the whole-number text.
constexpr const char* kReal = "SI prefix";
constexpr const char* kWhole = "whole number";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    RefusedTexts, EntryRefusalTest,
    ::testing::Values(Refused{"Letters", cmd::kMainPanel, main::kFixedFreq, "abc", kReal},
                      Refused{"TrailingLetter", cmd::kMainPanel, main::kFixedFreq, "12x", kReal},
                      Refused{"DecimalComma", cmd::kMainPanel, main::kFixedFreq, "2,5k", kReal},
                      Refused{"TwoPoints", cmd::kMainPanel, main::kAmplitude, "1..2", kReal},
                      Refused{"Empty", cmd::kMainPanel, main::kOffset, "", kReal},
                      Refused{"UpperCaseKilo", cmd::kMainPanel, main::kFixedFreq, "10 KHz", kReal},
                      Refused{"IntegerWithFraction", cmd::kOutpAmpPanel,
                              ids::outpamp::kInput1Attenuation, "2.5", kWhole},
                      Refused{"IntegerLetters", cmd::kOutpAmpPanel,
                              ids::outpamp::kInput2Attenuation, "abc", kWhole}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
