#pragma once

#include "controls/ValueButton.h"
#include "lists/ListPanelHost.h"
#include "panels/PanelDialog.h"

#include <cstdint>
#include <optional>
#include <string>

// The sequence list panel: the named sequence of segments with their repetition counts, sent
// to the instrument, removed from it, listed, and kept in sequence files. The sequence itself
// lives in the application's sequence record.
class CSeqListPanelDlg final : public CPanelDialog {
public:
    explicit CSeqListPanelDlg(CListPanelHost& host);

    // Reads only the output state.
    void UpdateAll() override { ReadOutputState(); }

private:
    void InitPanel() override;
    void HandleNotify(gui::Control& control, gui::Notification notification) override;

    // A text change or focus loss of one of the four boxes.
    void OnBoxNotified(int id, bool left);
    void OnClicked(int id);
    void OnNameChanged();
    void OnSegmentNameChanged(bool leaving);
    void OnEntryCountLeft();
    void OnCurrentEntryLeft();
    void OnCurrentEntryChanged();
    void OnEntryCountArrow(gui::Notification notification);
    void OnCurrentEntryArrow(gui::Notification notification);
    void OnRepsClicked();
    void OnSendSequence();
    void OnRemoveSequence();
    void OnShowSequence();
    void OnSaveFile();
    void OnGetFile();

    // Shows the current entry in its three controls; a repetition count below 1 becomes 1.
    void ShowEntry();
    void ShowEntryCount();
    void EnableNameButtons(bool enabled);
    // The instrument's sequence catalog, read into a buffer that is empty before the call, in a
    // trapped block: nothing when it failed (and was reported).
    std::optional<std::string> SequenceCatalog();

    SequenceRecord& record_;
    CValueButton* reps_ = nullptr;
};
