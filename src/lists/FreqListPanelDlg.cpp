#include "lists/FreqListPanelDlg.h"

#include "controls/EngineeringNumber.h"
#include "instrument/Instrument.h"
#include "lists/FrequencyListFile.h"
#include "lists/ListFileCommands.h"
#include "lists/ListPosition.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

namespace panel = resources::ids::freqlist;
namespace position = list_position;

constexpr double kOpeningMaximum = 1000000.0;
// The instrument takes a list of a single frequency.
constexpr int16_t kLowestPointCount = 1;

} // namespace

CFreqListPanelDlg::CFreqListPanelDlg(CListPanelHost& host)
    : CPanelDialog(host, panel_layouts::kFrequencyList), record_(host.FrequencyList()) {}

// The record's steps come before UpdateAll here; UpdateAll only reads the output state, which
// none of them touches.
void CFreqListPanelDlg::InitPanel() {
    frequency_ = &Own(std::make_unique<CValueButton>(), panel::kFrequency);
    frequency_->SetRealRange(0.0, kOpeningMaximum);

    // The current point is settled first because the count is measured against it. With 0 and 0
    // both become 1; with current point 5 and count 3 the count is raised to 5.
    if (record_.currentPoint <= 1) {
        record_.currentPoint = 1;
    }
    if (record_.pointCount <= 1 || record_.pointCount < record_.currentPoint) {
        record_.pointCount = record_.currentPoint;
    }
    ShowCurrentPoint();
    ShowPointCount();
    ShowFrequency();
}

void CFreqListPanelDlg::HandleNotify(gui::Control& control, gui::Notification notification) {
    using gui::Notification;
    const int id = control.Id();
    if (id == panel::kPointCountArrows) {
        OnPointCountArrow(notification);
    } else if (id == panel::kCurrentPointArrows) {
        OnCurrentPointArrow(notification);
    } else if (notification == Notification::FocusLost) {
        if (id == panel::kPointCount) {
            OnPointCountLeft();
        } else if (id == panel::kCurrentPoint) {
            OnCurrentPointLeft();
        }
    } else if (notification == Notification::TextChanged && id == panel::kCurrentPoint) {
        OnCurrentPointChanged();
    } else if (notification == Notification::Clicked) {
        if (id == panel::kFrequency) {
            OnFrequencyClicked();
        } else if (id == panel::kSendList) {
            OnSendList();
        } else if (id == panel::kGetFile) {
            OnGetFile();
        } else if (id == panel::kSaveFile) {
            SaveListFileText(FormatFrequencyListFile(record_));
        }
    }
}

void CFreqListPanelDlg::ShowPointCount() {
    Item(panel::kPointCount).SetText(std::to_string(record_.pointCount));
}

void CFreqListPanelDlg::ShowCurrentPoint() {
    Item(panel::kCurrentPoint).SetText(std::to_string(record_.currentPoint));
}

// Shown limited to the button's present range; the record keeps the value.
void CFreqListPanelDlg::ShowFrequency() {
    frequency_->ShowReal(record_.frequencies[record_.currentPoint]);
}

void CFreqListPanelDlg::OnPointCountLeft() {
    const int16_t current = record_.currentPoint;
    if (!position::CommitCount(record_.pointCount, record_.currentPoint,
                               Item(panel::kPointCount).Text(), kLowestPointCount)) {
        ShowPointCount();
    } else if (record_.currentPoint != current) {
        ShowCurrentPoint();
        ShowFrequency();
    }
}

void CFreqListPanelDlg::OnCurrentPointLeft() {
    if (!position::CommitCurrent(record_.currentPoint, record_.pointCount,
                                 Item(panel::kCurrentPoint).Text())) {
        ShowCurrentPoint();
    }
}

void CFreqListPanelDlg::OnCurrentPointChanged() {
    // While the operator types, a text that cannot be committed stays in the box; only leaving the
    // box puts the record's value back.
    if (position::CommitCurrent(record_.currentPoint, record_.pointCount,
                                Item(panel::kCurrentPoint).Text())) {
        ShowFrequency();
    }
}

// Only the arrows themselves step; each commits both boxes first, as leaving them would.
void CFreqListPanelDlg::OnPointCountArrow(gui::Notification notification) {
    if (notification == gui::Notification::ScrollLineUp) {
        OnPointCountLeft();
        OnCurrentPointLeft();
        position::StepUp(record_.pointCount, kLowestPointCount, position::kHighestCount);
    } else if (notification == gui::Notification::ScrollLineDown) {
        OnPointCountLeft();
        OnCurrentPointLeft();
        if (position::StepDown(record_.pointCount, kLowestPointCount, position::kHighestCount) &&
            record_.currentPoint > record_.pointCount) {
            record_.currentPoint = record_.pointCount;
            ShowCurrentPoint();
            ShowFrequency();
        }
    }
    ShowPointCount();
}

void CFreqListPanelDlg::OnCurrentPointArrow(gui::Notification notification) {
    if (notification == gui::Notification::ScrollLineUp) {
        OnPointCountLeft();
        OnCurrentPointLeft();
        position::StepUp(record_.currentPoint, 1, record_.pointCount);
    } else if (notification == gui::Notification::ScrollLineDown) {
        OnPointCountLeft();
        OnCurrentPointLeft();
        position::StepDown(record_.currentPoint, 1, record_.pointCount);
    }
    ShowFrequency();
    ShowCurrentPoint();
}

// The range queries run outside the trapped edit: a failing one ends the command silently,
// before the dialog opens.
void CFreqListPanelDlg::OnFrequencyClicked() {
    double minimum = 0.0;
    double maximum = 0.0;
    Instrument().GetFrequencyMin(minimum);
    Instrument().GetFrequencyMax(maximum);
    frequency_->SetRealRange(minimum, maximum);
    Trapped([&] {
        double entered = 0.0;
        // False leaves the record as it was; an accepted value goes only into the record until the
        // list is sent.
        if (frequency_->EditReal(entered)) {
            record_.frequencies[record_.currentPoint] = entered;
        }
    });
}

void CFreqListPanelDlg::OnSendList() {
    std::string list;
    for (int point = 1; point <= record_.pointCount; ++point) {
        if (point > 1) {
            list += ',';
        }
        list += FormatFixed(record_.frequencies[point]);
    }
    Trapped([&] { Instrument().SetFrequencyListPoints(list.c_str(), 1); });
}

// The current point stays unless the new count ends before it: then it moves to the last point,
// where the arrows can step it again.
void CFreqListPanelDlg::OnGetFile() {
    const auto fields = GetListFileFields(kMaxListElements, kMaxListElements, "values");
    if (!fields) {
        return;
    }
    LoadFrequencyListFields(*fields, record_);
    record_.currentPoint = std::min(record_.currentPoint, record_.pointCount);
    ShowPointCount();
    ShowCurrentPoint();
    ShowFrequency();
}
