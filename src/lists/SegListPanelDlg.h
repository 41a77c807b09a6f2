#pragma once

#include "controls/ValueButton.h"
#include "lists/ListPanelHost.h"
#include "panels/PanelDialog.h"

#include <cstdint>
#include <optional>
#include <string>

// The segment list panel: edits the segment record point by point, sends it to the instrument
// or removes one there, lists the instrument's segments, plots the segment and keeps it in a
// file. The record lives in the application; the dialog only while the panel is shown.
class CSegListPanelDlg final : public CPanelDialog {
public:
    explicit CSegListPanelDlg(CListPanelHost& host);

    void UpdateAll() override;

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    SegmentRecord& Segment() const { return lists_.Segment(); }
    // The voltage of point k, 0 for a number the record does not hold.
    double PointValue(int k) const;

    void OnNameChanged();
    void EnableNameButtons(bool enabled);
    void CommitPointCount();
    void CommitCurrentPoint();
    void FollowCurrentPoint();
    void OnPointCountArrow(gui::Notification line);
    void OnCurrentPointArrow(gui::Notification line);
    void ShowPointCount();
    void ShowCurrentPoint();
    // The value button's range becomes -peak .. +peak, the instrument's amplitude as a peak
    // voltage, in a trapped block; false when the read failed, and the range is then unknown
    // (unlimited, so that nothing shown is cut by it).
    bool RangeFromAmplitude();
    void OnEditValue();
    void OnSendSegment();
    void OnRemoveSegment();
    void OnShowSegments();
    void OnGetFile();
    void OnSaveFile();
    // The instrument's segment catalog, empty when it answers nothing, in a trapped block:
    // nothing when it failed (and was reported).
    std::optional<std::string> ReadCatalog();

    CListPanelHost& lists_;
    CValueButton* value_ = nullptr;
};
