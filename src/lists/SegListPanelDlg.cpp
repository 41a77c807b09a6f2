/*
 * Runs the panel that edits one waveform segment of 4 to 100 voltages, exchanges it with a file,
 * and sends it to the instrument or deletes it there. HandleNotify routes control events by kind
 * and control id to the methods below. These share the host's SegmentRecord: they bring typed text
 * into it and refresh the boxes from it. Instrument calls run inside Trapped, whose result tells
 * whether they went through. InitPanel has to come first, because it creates the value button that
 * the other methods use.
 */
#include "lists/SegListPanelDlg.h"

#include "controls/EngineeringNumber.h"
#include "instrument/Instrument.h"
#include "instrument/SettingCodes.h"
#include "lists/DefinedListsDlg.h"
#include "lists/ListCatalog.h"
#include "lists/ListFileCommands.h"
#include "lists/ListNameCheck.h"
#include "lists/ListNameRules.h"
#include "lists/ListPosition.h"
#include "lists/PointRange.h"
#include "lists/SegmentFile.h"
#include "lists/SegmentVoltageList.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace {

namespace panel = resources::ids::seglist;

constexpr int16_t kMinPoints = 4;
constexpr int16_t kMaxPoints = kMaxListElements;
// The range while the amplitude is unknown: nothing shown is limited by it.
constexpr double kUnknownRange = std::numeric_limits<double>::max();
} // namespace

CSegListPanelDlg::CSegListPanelDlg(CListPanelHost& host)
    : CPanelDialog(host, panel_layouts::kSegmentList), lists_(host) {}

double CSegListPanelDlg::PointValue(int k) const {
    // Index 0 is unused and the array ends at 100, so a position outside 1 to 100 reads as 0 V
    // instead of reaching past the data.
    if (k < 1 || k > kMaxListElements) {
        return 0.0;
    }
    return Segment().points[static_cast<std::size_t>(k)];
}

void CSegListPanelDlg::InitPanel() {
    value_ = &Own(std::make_unique<CValueButton>(), panel::kPointValue);
    // This sets the range on value_, so the button has to exist by now; the result is ignored
    // because the panel also opens when the amplitude cannot be read.
    RangeFromAmplitude();
    EnableNameButtons(!Segment().name.empty());
    Item(panel::kGetFile).Enable(true);
    Item(panel::kSaveFile).Enable(true);

    SegmentRecord& segment = Segment();
    // A record never opened before has a count of 0 and is raised to 4 here; a count of 4 or more
    // is kept from the last time.
    if (segment.pointCount < kMinPoints) {
        segment.pointCount = kMinPoints;
        segment.currentPoint = 1;
    }
    ShowPointCount();
    // The panel opens on the last point.
    segment.currentPoint = segment.pointCount;
    ShowCurrentPoint();
    value_->ShowReal(PointValue(segment.currentPoint));
}

void CSegListPanelDlg::UpdateAll() {
    ReadOutputState();
    Item(panel::kName).SetText(Segment().name);
}

void CSegListPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    using gui::Notification;
    const int id = control.Id();
    switch (notification) {
    // The position is followed while it is typed, but the count waits until its box is left:
    // typing 80 passes through 8, which as a count would pull a position of 50 down to 8.
    case Notification::TextChanged:
        if (id == panel::kName) {
            OnNameChanged();
        } else if (id == panel::kCurrentPoint) {
            FollowCurrentPoint();
        }
        break;
    case Notification::FocusLost:
        if (id == panel::kName) {
            OnNameChanged();
        } else if (id == panel::kPointCount) {
            CommitPointCount();
        } else if (id == panel::kCurrentPoint) {
            CommitCurrentPoint();
        }
        break;
    case Notification::ScrollLineUp:
    case Notification::ScrollLineDown:
        if (id == panel::kPointCountArrows) {
            OnPointCountArrow(notification);
        } else if (id == panel::kCurrentPointArrows) {
            OnCurrentPointArrow(notification);
        }
        break;
    case Notification::Clicked:
        switch (id) {
        case panel::kShowSegments:
            OnShowSegments();
            break;
        case panel::kRemoveSegment:
            OnRemoveSegment();
            break;
        case panel::kSendSegment:
            OnSendSegment();
            break;
        case panel::kShowWaveform:
            // A record without points has nothing to display.
            if (Segment().pointCount != 0) {
                lists_.ShowWaveform();
            }
            break;
        case panel::kPointValue:
            OnEditValue();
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
        break;
    default:
        break;
    }
}

// --- Name -----------------------------------------------------------------------------------

// Typed or left, the name is kept as the box shows it.
void CSegListPanelDlg::OnNameChanged() {
    const std::string& text = Item(panel::kName).Text();
    Segment().name = text;
    EnableNameButtons(!text.empty());
}

void CSegListPanelDlg::EnableNameButtons(bool enabled) {
    Item(panel::kSendSegment).Enable(enabled);
    Item(panel::kRemoveSegment).Enable(enabled);
}

// --- Point count and current point ------------------------------------------------------------

void CSegListPanelDlg::CommitPointCount() {
    SegmentRecord& segment = Segment();
    // CommitCount may lower the position to fit the new count; comparing with the old one tells
    // whether the position box and the value need refreshing.
    const int16_t current = segment.currentPoint;
    if (!list_position::CommitCount(segment.pointCount, segment.currentPoint,
                                    Item(panel::kPointCount).Text(), kMinPoints)) {
        // A refused text, such as 3 or 101, is replaced by the count still in force.
        ShowPointCount();
    } else if (segment.currentPoint != current) {
        ShowCurrentPoint();
        value_->ShowReal(PointValue(segment.currentPoint));
    }
}

void CSegListPanelDlg::CommitCurrentPoint() {
    // Only a refusal needs work here, to put the valid position back; FollowCurrentPoint shows the
    // value for an accepted one.
    if (!list_position::CommitCurrent(Segment().currentPoint, Segment().pointCount,
                                      Item(panel::kCurrentPoint).Text())) {
        ShowCurrentPoint();
    }
}

void CSegListPanelDlg::FollowCurrentPoint() {
    SegmentRecord& segment = Segment();
    // A refused text is left alone, unlike in CommitCurrentPoint, so the box can be empty or half
    // typed without being overwritten under the operator's hands.
    if (list_position::CommitCurrent(segment.currentPoint, segment.pointCount,
                                     Item(panel::kCurrentPoint).Text())) {
        value_->ShowReal(PointValue(segment.currentPoint));
    }
}

void CSegListPanelDlg::OnPointCountArrow(gui::Notification line) {
    // Text still in the boxes is taken first, so the step starts from what the operator sees. The
    // count goes before the position, which is judged against it: with an old count of 10, a typed
    // count of 20 lets a typed position of 15 pass.
    CommitPointCount();
    CommitCurrentPoint();
    SegmentRecord& segment = Segment();
    if (line == gui::Notification::ScrollLineUp) {
        if (segment.pointCount >= kMinPoints && segment.pointCount < kMaxPoints) {
            ++segment.pointCount;
        }
    } else if (segment.pointCount > kMinPoints && segment.pointCount <= kMaxPoints) {
        --segment.pointCount;
        // Going from 8 points to 7 while point 8 is current makes point 7 current, which keeps the
        // position within the count.
        if (segment.currentPoint > segment.pointCount) {
            segment.currentPoint = segment.pointCount;
            ShowCurrentPoint();
            value_->ShowReal(PointValue(segment.currentPoint));
        }
    }
    ShowPointCount();
}

void CSegListPanelDlg::OnCurrentPointArrow(gui::Notification line) {
    // As with the count arrows, typed text is committed first, so the limits below are those of
    // the count now shown.
    CommitPointCount();
    CommitCurrentPoint();
    SegmentRecord& segment = Segment();
    if (line == gui::Notification::ScrollLineUp) {
        if (segment.currentPoint >= 1 && segment.currentPoint < segment.pointCount) {
            ++segment.currentPoint;
        }
    } else if (segment.currentPoint > 1 && segment.currentPoint <= segment.pointCount) {
        --segment.currentPoint;
    }
    // The range is read before the value is shown, so the value is shown within the range the
    // instrument has now.
    ShowCurrentPoint();
    RangeFromAmplitude();
    value_->ShowReal(PointValue(segment.currentPoint));
}

void CSegListPanelDlg::ShowPointCount() {
    Item(panel::kPointCount).SetText(std::to_string(Segment().pointCount));
}

void CSegListPanelDlg::ShowCurrentPoint() {
    Item(panel::kCurrentPoint).SetText(std::to_string(Segment().currentPoint));
}

// --- The current point's value --------------------------------------------------------------

bool CSegListPanelDlg::RangeFromAmplitude() {
    double peak = 0.0;
    const bool read = Trapped([&] {
        CInstrument& instrument = Instrument();
        double amplitude = 0.0;
        int16_t unit = 0;
        instrument.GetAmplitude(amplitude);
        instrument.GetVoltageUnits(unit);
        double load = 0.0;
        // Only a power needs the load to become a voltage, and only an open output needs the
        // impedance, so the other cases skip these queries.
        if (point_range::IsPowerUnit(unit)) {
            int16_t loadCode = 0;
            int16_t impedanceCode = 0;
            instrument.GetOutputLoad(loadCode);
            if (loadCode == OutputLoadCode::kOpen) {
                instrument.GetOutputImpedance(impedanceCode);
            }
            load = point_range::LoadOhms(loadCode, impedanceCode);
        }
        // Set last, after the queries: an amplitude of 5 V peak to peak gives 2.5 here and a range
        // of -2.5 to 2.5 V.
        peak = point_range::PeakVolts(amplitude, unit, load);
    });
    // After a failed read the widest range replaces whatever was set before, and the false result
    // lets OnEditValue refuse to open.
    if (!read) {
        peak = kUnknownRange;
    }
    value_->SetRealRange(-peak, peak);
    return read;
}

// Without a range the edit does not open: a range of 0 would store 0 for any point.
void CSegListPanelDlg::OnEditValue() {
    if (!RangeFromAmplitude()) {
        return;
    }
    Trapped([&] {
        double value = 0.0;
        // Taken before the edit opens, so the new value goes to the point that was current then.
        // The bounds test below keeps the write inside the used elements, 1 to 100.
        const int point = Segment().currentPoint;
        if (value_->EditReal(value) && point >= 1 && point <= kMaxListElements) {
            Segment().points[static_cast<std::size_t>(point)] = value;
        }
    });
}

// --- The instrument's segments --------------------------------------------------------------

std::optional<std::string> CSegListPanelDlg::ReadCatalog() {
    std::array<char, CInstrument::kCatalogBufferSize> buffer{};
    if (!Trapped([&] { Instrument().GetSegmentCatalog(buffer.data()); })) {
        return std::nullopt;
    }
    // The string is built up to the first zero byte, so the last byte is forced to zero to end it
    // inside the buffer even when a reply fills it.
    buffer.back() = '\0';
    return std::string(buffer.data());
}

void CSegListPanelDlg::OnSendSegment() {
    SegmentRecord& segment = Segment();
    // The name is stored before it is checked, so a refused name stays in the record and the box
    // for the operator to correct.
    segment.name = Item(panel::kName).Text();
    if (!CheckListName(segment.name)) {
        return;
    }
    Trapped([&] {
        CInstrument& instrument = Instrument();
        // The order matters: the two calls after this one carry no name and rely on the segment
        // selected here, which is given its length before its voltages.
        instrument.SelectSegment(segment.name.c_str(), 1);
        instrument.DefineSegment(segment.pointCount, 1);
        // Skips the unused index 0, so a count of 4 sends points[1] to points[4]; the clamp keeps
        // the span inside the array whatever the count.
        const auto points = std::span(segment.points)
                                .subspan(1, static_cast<std::size_t>(std::clamp<int>(
                                                segment.pointCount, 0, kMaxPoints)));
        instrument.SetSegmentVoltages(SegmentVoltageList(points).c_str(), 1);
    });
}

// The box is emptied only once the instrument has deleted the segment.
void CSegListPanelDlg::OnRemoveSegment() {
    // CatalogHolds compares exactly and the instrument lists its names in upper case, so a typed
    // "ramp" has to become "RAMP" to be found.
    const std::string name = NameAsTheInstrumentKeepsIt(Item(panel::kName).Text());
    if (!CheckListName(name)) {
        return;
    }
    const auto catalog = ReadCatalog();
    // When the catalog cannot be read or lacks the name, nothing is selected or deleted and the
    // box keeps its text.
    if (!catalog || !CatalogHolds(*catalog, name)) {
        return;
    }
    if (Trapped([&] {
            // The deletion takes no name, so the segment has to be selected just before it.
            Instrument().SelectSegment(name.c_str(), 1);
            Instrument().DeleteSelectedSegment();
        })) {
        Item(panel::kName).SetText("");
        Segment().name.clear();
    }
}

void CSegListPanelDlg::OnShowSegments() {
    if (const auto catalog = ReadCatalog()) {
        ShowDefinedLists(*catalog);
    }
}

// --- Segment file ---------------------------------------------------------------------------

void CSegListPanelDlg::OnGetFile() {
    const auto fields = GetListFileFields(kMaxListElements, kMaxListElements, "values");
    SegmentRecord& segment = Segment();
    // When the dialog is cancelled or the fields are refused, the boxes are not refreshed.
    if (!fields || !ApplySegmentFields(*fields, segment)) {
        return;
    }
    ShowPointCount();
    // The loaded list may be shorter than the old position, so the panel moves to the last point,
    // as it does on opening.
    segment.currentPoint = segment.pointCount;
    ShowCurrentPoint();
    value_->ShowReal(PointValue(segment.currentPoint));
}

void CSegListPanelDlg::OnSaveFile() {
    // The text is built from the record before the file dialog opens.
    SaveListFileText(FormatSegmentFile(Segment()));
}
