#include "panels/PanelDialog.h"

#include "controls/Palette.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "instrument/LinkState.h"
#include "instrument/SettingCodes.h"
#include "panels/SharedSettings.h"
#include "platform/gui/FrameWindow.h"
#include "platform/gui/Painter.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace {

namespace ids = resources::ids;

// CW, Fixed and Sweep play the fixed frequency.
bool PlaysFixedFrequency(int16_t mode) {
    return mode == FrequencyModeCode::kCw || mode == FrequencyModeCode::kFixed ||
           mode == FrequencyModeCode::kSweep;
}

} // namespace

CPanelDialog::CPanelDialog(CPanelHost& host, const PanelLayout& layout)
    : gui::Dialog(resources::DialogResource(layout.templateId)), host_(host), layout_(layout) {}

// The window goes first, while the control objects it draws with still exist.
CPanelDialog::~CPanelDialog() {
    DestroyWindow();
}

bool CPanelDialog::OnInitDialog() {
    SizeFrameToDialog();
    gui::Dialog::OnInitDialog();
    try {
        AttachCommonFrames();
        if (layout_.outputToggle != 0) {
            output_ = std::make_unique<CToggleButton>(ids::str::kOutputOff, ids::str::kOutputOn);
            output_->Attach(*this, layout_.outputToggle);
            // The toggle is given the address of pair01_, which is declared before output_ and is
            // therefore destroyed after it.
            output_->SetValuePair(&pair01_);
        }
        // InitPanel must come first, because the reads of UpdateAll write into the controls it
        // attaches. An instrument error in either one skips the rest, yet the dialog still opens.
        InitPanel();
        UpdateAll();
    } catch (const CInstrumentError&) {
        ReportLinkFailure();
    }
    return true;
}

void CPanelDialog::SizeFrameToDialog() {
    gui::FrameWindow* frame = ParentFrame();
    if (frame == nullptr) {
        return;
    }
    const gui::Rect outer = frame->OuterRect();
    const gui::Size client = frame->ClientSize();
    const gui::Size dialog = ClientSize();
    // Outer minus client size is the border, which is added to the dialog's size. With an outer
    // width of 410, a client width of 400 and a dialog 500 wide, the frame becomes 510 wide.
    frame->SetOuterSize({outer.Width() - client.width + dialog.width,
                         outer.Height() - client.height + dialog.height});
}

void CPanelDialog::AttachCommonFrames() {
    if (layout_.titleStrip != 0) {
        auto& title = Own(std::make_unique<CFrameStatic>(
                              GetPaletteColor(palette::kTeal), GetPaletteColor(palette::kBlack),
                              GetPaletteColor(palette::kButtonShadow),
                              GetPaletteColor(palette::kButtonHighlight)),
                          layout_.titleStrip);
        title.SetText(resources::LoadString(layout_.nameStringId));
    }
    for (const int frame : layout_.bodyFrames) {
        Own(std::make_unique<CFrameStatic>(GetPaletteColor(palette::kLightGrey),
                                           GetPaletteColor(palette::kBlack),
                                           GetPaletteColor(palette::kButtonHighlight),
                                           GetPaletteColor(palette::kButtonShadow)),
            frame);
    }
}

void CPanelDialog::ReadOutputState() {
    if (!output_) {
        return;
    }
    // Starting from the toggle's own value means that a read which fails before it writes a state
    // hands the same value back.
    int16_t state = output_->StateValue();
    Trapped([&] { Instrument().GetOutputState(state); });
    output_->SetFromValue(state);
}

void CPanelDialog::OnNotify(gui::Control& control, gui::Notification notification) {
    // Each of the operator's actions tries a link that a time-out silenced again.
    Instrument().BeginAction();
    try {
        const int id = control.Id();
        if (notification == gui::Notification::Clicked && id != 0) {
            if (id == layout_.initButton) {
                InitImmediate();
                return;
            }
            if (id == layout_.abortButton) {
                OnAbortClicked();
                return;
            }
            if (id == layout_.outputToggle) {
                OnOutputClicked();
                return;
            }
        }
        HandleNotify(control, notification);
    } catch (const CInstrumentError&) {
        ReportLinkFailure();
    }
}

// An error outside a trapped block ends the initialisation or the handler without a message,
// unless the link failed: the operator must learn that once, wherever it happened.
void CPanelDialog::ReportLinkFailure() {
    const int32_t status = Instrument().GetLastStatus();
    if (CLinkState::IsLinkFailure(status)) {
        host_.ReportError(status);
    }
}

void CPanelDialog::InitImmediate() {
    Trapped([&] {
        const SharedSettings& settings = host_.Settings();
        CInstrument& instrument = Instrument();
        if (settings.frequencyMode == FrequencyModeCode::kFsk && layout_.initSendsFskFrequencies) {
            instrument.SetFskFrequencies(settings.fskFrequency1, settings.fskFrequency2, 1);
        }
        if (PlaysFixedFrequency(settings.frequencyMode)) {
            instrument.SetCwFrequency(settings.fixedFrequency, 1);
        }
        const std::string& sequence = host_.UserSequenceName();
        if (settings.functionCode == FunctionCode::kUser && !sequence.empty()) {
            instrument.SetUserFunction(sequence.c_str(), 1);
        }
        instrument.Initiate();
    });
}

// The operator stopped the generator: no later resume may start it again, whether or not the
// abort went through.
void CPanelDialog::OnAbortClicked() {
    host_.Settings().wasRunning = 0;
    Trapped([&] { Instrument().Abort(); });
}

bool CPanelDialog::ToggleHasFocus(CToggleButton& toggle) {
    gui::Control* control = toggle.AttachedTo();
    if (control != nullptr && control->HasFocus()) {
        return true;
    }
    toggle.RevertPress();
    return false;
}

void CPanelDialog::OnOutputClicked() {
    if (!output_ || !ToggleHasFocus(*output_)) {
        return;
    }
    Trapped([&] { Instrument().SetOutputState(output_->StateValue(), 1); });
}

void CPanelDialog::PauseIfRunning() {
    int16_t running = 0;
    // Nothing is trapped here, so an error reaches the caller. The flag is written on both
    // branches; otherwise a 1 left by an earlier pause would restart a generator that was found
    // stopped.
    Instrument().GetOperationCondition(running);
    if (running == 1) {
        host_.Settings().wasRunning = 1;
        Instrument().Abort();
    } else {
        host_.Settings().wasRunning = 0;
    }
}

void CPanelDialog::ResumeIfWasRunning() {
    if (host_.Settings().wasRunning == 1) {
        Instrument().Initiate();
    }
}

bool CPanelDialog::ChangePaused(const std::function<void()>& change) {
    bool paused = false;
    const bool changed = Trapped([&] {
        PauseIfRunning();
        paused = true;
        change();
    });
    if (paused) {
        Trapped([&] { ResumeIfWasRunning(); });
    }
    return changed;
}

bool CPanelDialog::Trapped(const std::function<void()>& block) {
    try {
        block();
        return true;
    } catch (const CInstrumentError&) {
        // The status is fetched before this code makes another instrument call. Exceptions of
        // other types pass through untouched.
        host_.ReportError(Instrument().GetLastStatus());
        return false;
    }
}

void CPanelDialog::FillList(int listId, std::span<const ListEntry> entries) {
    gui::Control& list = Item(listId);
    for (const ListEntry& entry : entries) {
        // A deque's push_back leaves the earlier elements in place, so references already handed
        // to AddChoice stay valid; a growing vector would move the records.
        choiceRecords_.push_back({entry.code});
        AddChoice(list, resources::LoadString(entry.stringId), choiceRecords_.back());
    }
}

void CPanelDialog::SelectCode(int listId, int code) {
    // The code serves directly as the position, so the list must have been filled in code order
    // from 0: code 2 selects the third entry.
    Item(listId).SetSelection(code);
}

void CPanelDialog::OnListSelection(int listId, const std::function<void(int16_t)>& send,
                                   const std::function<void()>& refresh) {
    const gui::Control& list = Item(listId);
    const int position = list.Selection();
    std::string text;
    if (!list.ItemText(position, text)) {
        refresh();
        return;
    }
    const CChoiceRecord* record = ChoiceAt(list, position);
    if (record == nullptr) {
        return;
    }
    // The result is ignored on purpose: after a failed send the refresh still runs.
    Trapped([&] { send(record->code); });
    refresh();
}

void CPanelDialog::OnPaint(gui::Painter& painter) {
    const gui::Size size = ClientSize();
    painter.FillRect({0, 0, size.width, size.height}, GetPaletteColor(palette::kDarkGrey));
}
