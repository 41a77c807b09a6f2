// Every drop-down of every panel, found in the panel templates: picking the entry it already
// shows sends nothing, even to a running module; picking another runs its handler once.
#include "platform/gui/Templates.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "support/AppFixture.h"

#include <map>

namespace apptest {
namespace {

namespace ids = resources::ids;
namespace cmd = resources::ids::cmd;

struct PanelCase {
    const char* name;
    int command;
    int templateId;
};

const std::vector<PanelCase> kPanels{
    {"Main", cmd::kMainPanel, ids::kIddMainPanel},
    {"Frequency", cmd::kFreqPanel, ids::kIddFreqPanel},
    {"Modulation", cmd::kModPanel, ids::kIddModPanel},
    {"Companion", cmd::kOutpAmpPanel, ids::kIddOutpAmpPanel},
    {"Status", cmd::kStatusPanel, ids::kIddStatusPanel},
    {"SegmentList", cmd::kSegListPanel, ids::kIddSegListPanel},
    {"SequenceList", cmd::kSeqListPanel, ids::kIddSeqListPanel},
    {"FrequencyList", cmd::kFreqListPanel, ids::kIddFreqListPanel}};

// The command each drop-down's handler sends, where it is known here; a drop-down not listed
// must still send something for another entry.
const std::map<std::pair<int, int>, std::string> kSetHeaders{
    {{ids::kIddMainPanel, ids::main::kFunction}, "SOUR:FUNC "},
    {{ids::kIddMainPanel, ids::main::kFreqMode}, "SOUR:FREQ:MODE "},
    {{ids::kIddMainPanel, ids::main::kAmplitudeUnit}, "SOUR:VOLT:UNIT"},
    {{ids::kIddMainPanel, ids::main::kFilter}, "OUTP:FILT:LPAS:STAT "},
    {{ids::kIddModPanel, ids::mod::kSource}, "SOUR:PM:SOUR"},
    {{ids::kIddOutpAmpPanel, ids::outpamp::kInput1Impedance}, "INP1:IMP"},
    {{ids::kIddOutpAmpPanel, ids::outpamp::kInput2Impedance}, "INP2:IMP"},
    {{ids::kIddOutpAmpPanel, ids::outpamp::kOutput2Impedance}, "OUTP2:IMP"},
    {{ids::kIddOutpAmpPanel, ids::outpamp::kOutput3Impedance}, "OUTP3:IMP"},
    {{ids::kIddOutpAmpPanel, ids::outpamp::kOutput4Impedance}, "OUTP4:IMP"}};

std::vector<int> DropDownsOf(int templateId) {
    std::vector<int> lists;
    for (const gui::ControlTemplate& control : resources::DialogResource(templateId).controls) {
        if (control.kind == gui::ControlKind::DropDownList ||
            control.kind == gui::ControlKind::DropDown) {
            lists.push_back(control.id);
        }
    }
    return lists;
}

class RepickTest : public AppTest {
protected:
    RepickTest() {
        driver.texts["SOUR:PM:STAT?"] = "1"; // shows the modulation source
        driver.texts["SOUR:PM:SOUR?"] = "INT";
        driver.texts["SOUR:PM:UNIT?"] = "DEG";
    }
};

TEST_F(RepickTest, TheShownEntrySendsNothingAndAnotherRunsTheHandlerOnce) {
    StartLive();
    int listsTried = 0;
    for (const PanelCase& panel : kPanels) {
        for (const int listId : DropDownsOf(panel.templateId)) {
            SCOPED_TRACE(std::string(panel.name) + " list " + std::to_string(listId));
            Command(panel.command);
            gui::Control& list = Item(listId);
            if (list.Count() < 2 || !list.IsVisible()) {
                continue; // not filled yet, or not shown in this frequency mode
            }
            ++listsTried;
            if (list.Selection() < 0) {
                list.SetSelection(0);
            }
            const int shown = list.Selection();

            RunUntilAborted();
            ClearCalls();
            list.OperatorSelect(shown);
            EXPECT_TRUE(driver.calls.empty());
            EXPECT_EQ(list.Selection(), shown);

            driver.onCall = nullptr;
            driver.numbers["STAT:OPER:COND?"] = 0;
            ClearCalls();
            list.OperatorSelect((shown + 1) % list.Count());
            EXPECT_FALSE(driver.calls.empty());
            const auto header = kSetHeaders.find({panel.templateId, listId});
            if (header != kSetHeaders.end()) {
                EXPECT_EQ(CountOf(header->second), 1);
            }
        }
    }
    // The Main panel's four, the Modulation panel's one and the companion's five at least.
    EXPECT_GE(listsTried, 10);
    EXPECT_TRUE(backend.messages.empty());
}

} // namespace
} // namespace apptest
