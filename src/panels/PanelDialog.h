#pragma once

#include "controls/ChoiceRecord.h"
#include "controls/FrameStatic.h"
#include "controls/ToggleButton.h"
#include "controls/ValuePair.h"
#include "panels/PanelHost.h"
#include "panels/PanelLayout.h"
#include "platform/gui/Dialog.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CInstrument;

// One entry of a panel's drop-down list: its text from the string table and the code sent.
struct ListEntry {
    int stringId;
    int16_t code;
};

// What every panel dialog shares: it sizes the frame to itself, carries the title strip and
// body frames, paints dark grey, runs the INIT:IMMediate / Output OFF/ON / Abort row, traps
// instrument errors, and reads its settings when it opens. Panels derive and add their own.
class CPanelDialog : public gui::Dialog {
public:
    CPanelDialog(CPanelHost& host, const PanelLayout& layout);
    ~CPanelDialog() override;

    // Re-reads every setting the panel shows from the instrument, exactly those its panel
    // reads and in its order (the output state only where the panel calls ReadOutputState).
    virtual void UpdateAll() = 0;
    // Shows whether the link to the instrument is up; only the Main panel shows it.
    virtual void ShowLinkState() {}

protected:
    // The panel's own initialisation, after the common part and before UpdateAll.
    virtual void InitPanel() {}
    // The panel's own control events; the common row is handled before.
    virtual void HandleNotify(gui::Control& /*control*/, gui::Notification /*notification*/) {}

    CPanelHost& Host() const { return host_; }
    CInstrument& Instrument() const { return host_.Instrument(); }

    // Stops a running generator and remembers that it ran (the was-running flag).
    void PauseIfRunning();
    // Starts the generator again if the last pause found it running; the flag keeps its value
    // until the next pause or a stop the operator asks for.
    void ResumeIfWasRunning();

    // Pauses a running generator and makes the change, in one trapped block; then, in a block
    // of its own, starts the generator again whether or not the change went through (a pause
    // that failed has nothing to start). False when the block failed.
    bool ChangePaused(const std::function<void()>& change);

    // Runs one change or refresh step; an instrument error ends the block and is reported.
    // Answers false when it failed.
    bool Trapped(const std::function<void()>& block);
    // The focus rule of toggles: whether the toggle holds the keyboard focus as its click
    // arrives. One that does not shows again the state it showed before the press, since
    // nothing is sent for it.
    bool ToggleHasFocus(CToggleButton& toggle);

    // Fills a drop-down list in order, each entry with a choice record holding its code.
    void FillList(int listId, std::span<const ListEntry> entries);
    // Selects the entry whose position equals the code; no selection for other codes.
    void SelectCode(int listId, int code);
    // The drop-down selection rule: no text → refresh only; no record → nothing; else the
    // code is sent in a trapped block, then the refresh runs. Picking the entry a drop-down
    // already shows never reaches a handler (the class library tells only a change).
    void OnListSelection(int listId, const std::function<void(int16_t)>& send,
                         const std::function<void()>& refresh);

    // The Output OFF/ON toggle, or nullptr on a panel without the common row.
    CToggleButton* OutputToggle() const { return output_.get(); }
    // Reads the output state into the Output OFF/ON toggle, a trapped step of its own.
    void ReadOutputState();
    // The common INIT:IMMediate steps.
    void InitImmediate();
    // The common Abort: stops the generator and forgets that a pause found it running.
    void OnAbortClicked();
    // The common output handler: sends the toggle's state while it has the focus.
    virtual void OnOutputClicked();

    // Keeps a value pair alive as long as the dialog.
    const CValuePair* ValuePair01() const { return &pair01_; }

    // Owns a control object of the panel and attaches it.
    template <class ControlObject>
    ControlObject& Own(std::unique_ptr<ControlObject> object, int id) {
        object->Attach(*this, id);
        ControlObject& attached = *object;
        ownedControls_.push_back(std::move(object));
        return attached;
    }

private:
    bool OnInitDialog() final;
    void OnNotify(gui::Control& control, gui::Notification notification) final;
    void OnPaint(gui::Painter& painter) override;
    // Enter and Escape leave the panel as it is.
    void OnOK() override {}
    void OnCancel() override {}

    void ReportLinkFailure();
    void SizeFrameToDialog();
    void AttachCommonFrames();

    CPanelHost& host_;
    const PanelLayout& layout_;
    CValuePair pair01_{0, 1};
    std::unique_ptr<CToggleButton> output_;
    std::vector<std::unique_ptr<CAttachedControl>> ownedControls_;
    std::deque<CChoiceRecord> choiceRecords_;
};
