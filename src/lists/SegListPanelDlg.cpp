#include "lists/SegListPanelDlg.h"

#include "controls/EngineeringNumber.h"
#include "instrument/Instrument.h"
#include "lists/DefinedListsDlg.h"
#include "lists/ListCatalog.h"
#include "lists/ListFileCommands.h"
#include "lists/ListFileText.h"
#include "lists/ListNameCheck.h"
#include "lists/ListNameRules.h"
#include "lists/SegmentFile.h"
#include "lists/SegmentVoltageList.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

namespace panel = resources::ids::seglist;

constexpr int16_t kMinPoints = 4;
constexpr int16_t kMaxPoints = kMaxListElements;
// The panel's value range before the amplitude was first read.
constexpr double kOpeningRangeMax = 100.0;
} // namespace

CSegListPanelDlg::CSegListPanelDlg(CListPanelHost& host)
    : CPanelDialog(host, panel_layouts::kSegmentList), lists_(host) {}

double CSegListPanelDlg::PointValue(int k) const {
    if (k < 1 || k > kMaxListElements) {
        return 0.0;
    }
    return Segment().points[static_cast<std::size_t>(k)];
}

void CSegListPanelDlg::InitPanel() {
    value_ = &Own(std::make_unique<CValueButton>(), panel::kPointValue);
    value_->SetRealRange(0.0, kOpeningRangeMax);
    EnableNameButtons(!Segment().name.empty());
    Item(panel::kGetFile).Enable(true);
    Item(panel::kSaveFile).Enable(true);

    SegmentRecord& segment = Segment();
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
    case Notification::TextChanged:
        if (id == panel::kName) {
            OnNameChanged();
        } else if (id == panel::kCurrentPoint) {
            FollowCurrentPoint();
        }
        break;
    case Notification::FocusLost:
        if (id == panel::kName) {
            OnNameLeft();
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

void CSegListPanelDlg::OnNameChanged() {
    const std::string& text = Item(panel::kName).Text();
    Segment().name = NameKeptWhileTyping(text);
    EnableNameButtons(!text.empty());
}

void CSegListPanelDlg::OnNameLeft() {
    const std::string& text = Item(panel::kName).Text();
    Segment().name = NameKeptOnLeaving(text);
    EnableNameButtons(!text.empty());
}

void CSegListPanelDlg::EnableNameButtons(bool enabled) {
    Item(panel::kSendSegment).Enable(enabled);
    Item(panel::kRemoveSegment).Enable(enabled);
}

// --- Point count and current point ------------------------------------------------------------

std::optional<int16_t> CSegListPanelDlg::BoxValueWithin(int id, int low, int high) const {
    const int16_t value = ReadListInteger(Item(id).Text());
    if (value >= low && value <= high) {
        return value;
    }
    return std::nullopt;
}

void CSegListPanelDlg::CommitPointCount() {
    if (const auto count = BoxValueWithin(panel::kPointCount, kMinPoints, kMaxPoints)) {
        Segment().pointCount = *count;
    } else {
        ShowPointCount();
    }
}

void CSegListPanelDlg::CommitCurrentPoint() {
    if (const auto point = BoxValueWithin(panel::kCurrentPoint, 1, Segment().pointCount)) {
        Segment().currentPoint = *point;
    } else {
        ShowCurrentPoint();
    }
}

void CSegListPanelDlg::FollowCurrentPoint() {
    if (const auto point = BoxValueWithin(panel::kCurrentPoint, 1, Segment().pointCount)) {
        Segment().currentPoint = *point;
        value_->ShowReal(PointValue(*point));
    }
}

void CSegListPanelDlg::OnPointCountArrow(gui::Notification line) {
    CommitPointCount();
    CommitCurrentPoint();
    SegmentRecord& segment = Segment();
    if (line == gui::Notification::ScrollLineUp) {
        if (segment.pointCount >= kMinPoints && segment.pointCount < kMaxPoints) {
            ++segment.pointCount;
        }
    } else if (segment.pointCount > kMinPoints && segment.pointCount <= kMaxPoints) {
        --segment.pointCount;
        if (segment.currentPoint > segment.pointCount) {
            segment.currentPoint = segment.pointCount;
            ShowCurrentPoint();
            value_->ShowReal(PointValue(segment.currentPoint));
        }
    }
    ShowPointCount();
}

void CSegListPanelDlg::OnCurrentPointArrow(gui::Notification line) {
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
    value_->ShowReal(PointValue(segment.currentPoint));
    ShowCurrentPoint();
    RangeFromAmplitude();
}

void CSegListPanelDlg::ShowPointCount() {
    Item(panel::kPointCount).SetText(std::to_string(Segment().pointCount));
}

void CSegListPanelDlg::ShowCurrentPoint() {
    Item(panel::kCurrentPoint).SetText(std::to_string(Segment().currentPoint));
}

// --- The current point's value --------------------------------------------------------------

void CSegListPanelDlg::RangeFromAmplitude() {
    double amplitude = 0.0;
    if (!Trapped([&] { Instrument().GetAmplitude(amplitude); })) {
        amplitude = 0.0;
    }
    value_->SetRealRange(-amplitude, amplitude);
}

void CSegListPanelDlg::OnEditValue() {
    RangeFromAmplitude();
    Trapped([&] {
        double value = 0.0;
        const int point = Segment().currentPoint;
        if (value_->EditReal(value) && point >= 1 && point <= kMaxListElements) {
            Segment().points[static_cast<std::size_t>(point)] = value;
        }
    });
}

// --- The instrument's segments --------------------------------------------------------------

std::string CSegListPanelDlg::ReadCatalog() {
    std::array<char, CInstrument::kCatalogBufferSize> buffer{};
    Instrument().GetSegmentCatalog(buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

void CSegListPanelDlg::OnSendSegment() {
    SegmentRecord& segment = Segment();
    segment.name = Item(panel::kName).Text();
    if (!CheckListName(segment.name)) {
        return;
    }
    CInstrument& instrument = Instrument();
    instrument.SelectSegment(segment.name.c_str(), 1);
    instrument.DefineSegment(segment.pointCount, 1);
    const auto points =
        std::span(segment.points)
            .subspan(1,
                     static_cast<std::size_t>(std::clamp<int>(segment.pointCount, 0, kMaxPoints)));
    instrument.SetSegmentVoltages(SegmentVoltageList(points).c_str(), 1);
}

void CSegListPanelDlg::OnRemoveSegment() {
    const std::string name = NameAsTheInstrumentKeepsIt(Item(panel::kName).Text());
    if (!CheckListName(name)) {
        return;
    }
    const std::vector<std::string> names = SplitCatalog(ReadCatalog());
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        return;
    }
    CInstrument& instrument = Instrument();
    instrument.SelectSegment(name.c_str(), 1);
    instrument.DeleteSelectedSegment();
    Item(panel::kName).SetText("");
    Segment().name.clear();
}

void CSegListPanelDlg::OnShowSegments() {
    ShowDefinedLists(ReadCatalog());
}

// --- Segment file ---------------------------------------------------------------------------

void CSegListPanelDlg::OnGetFile() {
    const auto fields = GetListFileFields(kMaxListElements, kMaxListElements, "values");
    SegmentRecord& segment = Segment();
    if (!fields || !ApplySegmentFields(*fields, segment)) {
        return;
    }
    ShowPointCount();
    segment.currentPoint = segment.pointCount;
    ShowCurrentPoint();
    value_->ShowReal(PointValue(segment.currentPoint));
}

void CSegListPanelDlg::OnSaveFile() {
    SaveListFileText(FormatSegmentFile(Segment()));
}
