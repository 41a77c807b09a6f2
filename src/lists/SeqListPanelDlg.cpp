#include "lists/SeqListPanelDlg.h"

#include "instrument/Instrument.h"
#include "lists/DefinedListsDlg.h"
#include "lists/ListCatalog.h"
#include "lists/ListFileCommands.h"
#include "lists/ListNameCheck.h"
#include "lists/ListNameRules.h"
#include "lists/ListPosition.h"
#include "lists/SequenceEntries.h"
#include "lists/SequenceFile.h"
#include "platform/gui/Application.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

namespace panel = resources::ids::seqlist;
namespace position = list_position;

constexpr int32_t kLowestReps = 1;
constexpr int32_t kHighestReps = 4096;
// The instrument takes a sequence of a single entry.
constexpr int16_t kLowestEntryCount = 1;

void Tell(const std::string& text) {
    gui::Application::Current().MessageBox(text);
}

} // namespace

CSeqListPanelDlg::CSeqListPanelDlg(CListPanelHost& host)
    : CPanelDialog(host, panel_layouts::kSequenceList), record_(host.Sequence()) {}

// The record's steps come before UpdateAll here; UpdateAll only reads the output state, which
// none of them touches.
void CSeqListPanelDlg::InitPanel() {
    // Must exist before ShowEntry, which uses the pointer without a test.
    reps_ = &Own(std::make_unique<CValueButton>(), panel::kReps);
    reps_->SetIntRange(kLowestReps, kHighestReps);
    reps_->ShowInteger(1);

    Item(panel::kGetFile).Enable(true);
    Item(panel::kSaveFile).Enable(true);
    EnableNameButtons(false);
    // A fresh record has a count of 0; entry 0 is not a real element, so both numbers start at 1
    // before the entry is shown.
    if (record_.entryCount < 1) {
        record_.entryCount = 1;
        record_.currentEntry = 1;
    }
    ShowEntryCount();
    ShowEntry();
    Item(panel::kName).SetText(record_.name);
}

void CSeqListPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    using gui::Notification;
    const int id = control.Id();
    switch (notification) {
    case Notification::TextChanged:
    case Notification::FocusLost:
        // Both notifications share one path; the flag tells typing from leaving the box.
        OnBoxNotified(id, notification == Notification::FocusLost);
        break;
    case Notification::Clicked:
        OnClicked(id);
        break;
    default:
        // Every scroll-bar action, the end-of-scroll notice too, shows the result again.
        if (id == panel::kEntryCountArrows) {
            OnEntryCountArrow(notification);
        } else if (id == panel::kCurrentEntryArrows) {
            OnCurrentEntryArrow(notification);
        }
        break;
    }
}

void CSeqListPanelDlg::OnBoxNotified(int id, bool left) {
    if (id == panel::kName) {
        OnNameChanged();
    } else if (id == panel::kSegmentName) {
        OnSegmentNameChanged(left);
    } else if (id == panel::kEntryCount && left) {
        OnEntryCountLeft();
    } else if (id == panel::kCurrentEntry) {
        left ? OnCurrentEntryLeft() : OnCurrentEntryChanged();
    }
}

void CSeqListPanelDlg::OnClicked(int id) {
    switch (id) {
    case panel::kReps:
        OnRepsClicked();
        break;
    case panel::kSendSequence:
        OnSendSequence();
        break;
    case panel::kRemoveSequence:
        OnRemoveSequence();
        break;
    case panel::kShowSequence:
        OnShowSequence();
        break;
    case panel::kGetFile:
        OnGetFile();
        break;
    case panel::kSaveFile:
        OnSaveFile();
        break;
    default:
        break;
    }
}

void CSeqListPanelDlg::EnableNameButtons(bool enabled) {
    Item(panel::kSendSequence).Enable(enabled);
    Item(panel::kRemoveSequence).Enable(enabled);
}

// Typed or left, the name is kept as the box shows it.
void CSeqListPanelDlg::OnNameChanged() {
    const std::string& text = Item(panel::kName).Text();
    record_.name = text;
    EnableNameButtons(!text.empty());
}

void CSeqListPanelDlg::OnSegmentNameChanged(bool leaving) {
    const std::string& text = Item(panel::kSegmentName).Text();
    if (leaving || !text.empty()) {
        record_.segments[record_.currentEntry] = text;
    }
}

void CSeqListPanelDlg::ShowEntryCount() {
    Item(panel::kEntryCount).SetText(std::to_string(record_.entryCount));
}

void CSeqListPanelDlg::ShowEntry() {
    // Used after the current entry has been set, since edits in the boxes shown here are stored
    // under that number.
    const int16_t entry = record_.currentEntry;
    Item(panel::kCurrentEntry).SetText(std::to_string(entry));
    if (record_.repetitions[entry] < 1) {
        // The default goes into the record and not just onto the button, so the entry is also sent
        // and saved with 1.
        record_.repetitions[entry] = 1;
    }
    reps_->ShowInteger(record_.repetitions[entry]);
    Item(panel::kSegmentName).SetText(record_.segments[entry]);
}

void CSeqListPanelDlg::OnEntryCountLeft() {
    const int16_t current = record_.currentEntry;
    if (!position::CommitCount(record_.entryCount, record_.currentEntry,
                               Item(panel::kEntryCount).Text(), kLowestEntryCount)) {
        ShowEntryCount();
    } else if (record_.currentEntry != current) {
        ShowEntry();
    }
}

void CSeqListPanelDlg::OnCurrentEntryLeft() {
    if (!position::CommitCurrent(record_.currentEntry, record_.entryCount,
                                 Item(panel::kCurrentEntry).Text())) {
        // Replaces a refused number by the position still stored.
        Item(panel::kCurrentEntry).SetText(std::to_string(record_.currentEntry));
    }
}

// The entry follows the box while it holds a valid number; the count is shown as stored.
void CSeqListPanelDlg::OnCurrentEntryChanged() {
    // A refusal leaves the box as it is, so that the user can finish typing.
    if (position::CommitCurrent(record_.currentEntry, record_.entryCount,
                                Item(panel::kCurrentEntry).Text())) {
        Item(panel::kSegmentName).SetText(record_.segments[record_.currentEntry]);
        reps_->ShowInteger(record_.repetitions[record_.currentEntry]);
    }
}

// The boxes are not committed before stepping.
void CSeqListPanelDlg::OnEntryCountArrow(gui::Notification notification) {
    if (notification == gui::Notification::ScrollLineUp) {
        position::StepUp(record_.entryCount, kLowestEntryCount, position::kHighestCount);
    } else if (notification == gui::Notification::ScrollLineDown &&
               position::StepDown(record_.entryCount, kLowestEntryCount, position::kHighestCount) &&
               record_.currentEntry > record_.entryCount) {
        record_.currentEntry = record_.entryCount;
        ShowEntry();
    }
    ShowEntryCount();
}

void CSeqListPanelDlg::OnCurrentEntryArrow(gui::Notification notification) {
    if (notification == gui::Notification::ScrollLineUp) {
        // The upper limit is the present count, so the last entry does not move further.
        position::StepUp(record_.currentEntry, 1, record_.entryCount);
    } else if (notification == gui::Notification::ScrollLineDown) {
        position::StepDown(record_.currentEntry, 1, record_.entryCount);
    }
    ShowEntry();
}

void CSeqListPanelDlg::OnRepsClicked() {
    reps_->SetIntRange(kLowestReps, kHighestReps);
    Trapped([&] {
        int32_t reps = 0;
        // A cancelled or failed edit leaves the stored repetitions alone.
        if (reps_->EditInteger(reps)) {
            record_.repetitions[record_.currentEntry] = static_cast<int16_t>(reps);
        }
    });
}

// Names come from files that may come from anyone: one that could end or chain the SCPI
// message is refused with a message before anything is sent, and so is an entry the instrument
// would refuse for want of a segment or a repetition count.
void CSeqListPanelDlg::OnSendSequence() {
    const std::string name = Item(panel::kName).Text();
    if (!CheckListName(name)) {
        return;
    }
    std::string dwellCounts;
    std::string segments;
    for (int entry = 1; entry <= record_.entryCount; ++entry) {
        if (!CheckListName(record_.segments[entry])) {
            return;
        }
        const char* separator = entry > 1 ? "," : "";
        dwellCounts += separator + std::to_string(record_.repetitions[entry]);
        segments += separator + record_.segments[entry];
    }
    if (const auto incomplete = IncompleteEntryMessage(record_)) {
        Tell(*incomplete);
        return;
    }
    Trapped([&] {
        CInstrument& instrument = Instrument();
        instrument.SelectSequence(name.c_str(), 1);
        instrument.DefineSequence(std::max<int16_t>(record_.entryCount, 1), 1);
        instrument.SetSequenceDwellCounts(dwellCounts.c_str(), 1);
        instrument.SetSequenceSegments(segments.c_str(), 1);
        instrument.SelectSequence(name.c_str(), 1);
    });
}

std::optional<std::string> CSeqListPanelDlg::SequenceCatalog() {
    std::vector<char> catalog(CInstrument::kCatalogBufferSize, '\0');
    if (!Trapped([&] { Instrument().GetSequenceCatalog(catalog.data()); })) {
        return std::nullopt;
    }
    catalog.back() = '\0';
    return std::string(catalog.data());
}

// The name is judged before the catalog is asked for; the box is emptied only once the
// instrument has deleted the sequence.
void CSeqListPanelDlg::OnRemoveSequence() {
    const std::string name = NameAsTheInstrumentKeepsIt(Item(panel::kName).Text());
    if (!CheckListName(name)) {
        return;
    }
    const auto catalog = SequenceCatalog();
    if (!catalog || !CatalogHolds(*catalog, name)) {
        return;
    }
    if (Trapped([&] {
            Instrument().SelectSequence(name.c_str(), 1);
            Instrument().DeleteSelectedSequence();
        })) {
        Item(panel::kName).SetText("");
    }
}

void CSeqListPanelDlg::OnShowSequence() {
    if (const auto catalog = SequenceCatalog()) {
        ShowDefinedLists(*catalog);
    }
}

void CSeqListPanelDlg::OnSaveFile() {
    if (const auto unsavable = UnsavableEntryMessage(record_)) {
        Tell(*unsavable);
        return;
    }
    SaveListFileText(FormatSequenceFile(record_));
}

void CSeqListPanelDlg::OnGetFile() {
    // Each entry takes two fields in the file, so 100 entries allow up to 200 fields.
    const auto fields = GetListFileFields(2 * kMaxListElements, kMaxListElements, "entries");
    if (!fields) {
        return;
    }
    LoadSequenceFields(*fields, record_);
    ShowEntryCount();
    // The last entry becomes current, so a position left from a longer list cannot lie beyond the
    // new count.
    record_.currentEntry = record_.entryCount;
    ShowEntry();
}
