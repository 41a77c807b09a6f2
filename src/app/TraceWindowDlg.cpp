/*
 * Shows the instrument traffic as it happens, saves it as text or as a script, and sends commands
 * typed by the operator. New entries reach Note through the trace's observer, are added to lines_
 * at once and appear in the list by a posted refresh. ShowTrace instead rebuilds lines_ from the
 * trace itself, on opening and after clearing. The console below keeps its own bounded list,
 * filled only by Send.
 */
#include "app/TraceWindowDlg.h"

#include "app/SaveDialog.h"
#include "app/SfpApp.h"
#include "instrument/IoTrace.h"
#include "lists/ListFileIo.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "setups/ScpiConsole.h"
#include "setups/ScriptExport.h"

namespace {

namespace ids = resources::ids;
namespace trace = resources::ids::trace;

// Every line, the last included, ends with a newline; no lines give an empty text.
std::string Joined(const std::deque<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

CTraceWindowDlg::CTraceWindowDlg(CSfpApp& app)
    : gui::Dialog(resources::DialogResource(ids::kIddIoTrace)), app_(app) {}

CTraceWindowDlg::~CTraceWindowDlg() {
    // OnDestroy of this class must run while the object is whole.
    DestroyWindow();
    app_.Trace().SetObserver(nullptr);
}

void CTraceWindowDlg::Open(gui::FrameWindow& frame) {
    if (!IsCreated()) {
        Create(frame);
    } else {
        Show(true);
    }
    // Comes after the window is created or shown, since ShowNoted leaves a hidden window's list
    // alone.
    ShowTrace();
    Item(trace::kCommand).SetFocus();
}

std::string CTraceWindowDlg::ListLine(const TraceEntry& entry) {
    // Both marks are two characters wide, so failed and successful lines stay aligned.
    return (entry.Failed() ? "! " : "  ") + FormatTraceLine(entry);
}

bool CTraceWindowDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    Item(trace::kQueriesAsComments).SetChecked(true);
    // The observer captures this object, so OnDestroy and the destructor both remove it.
    app_.Trace().SetObserver([this](const TraceEntry& entry) { Note(entry); });
    return true;
}

void CTraceWindowDlg::OnDestroy() {
    app_.Trace().SetObserver(nullptr);
}

void CTraceWindowDlg::Note(const TraceEntry& entry) {
    lines_.push_back(ListLine(entry));
    // The list holds what the trace holds, never more.
    while (lines_.size() > app_.Trace().Entries().size()) {
        lines_.pop_front();
    }
    // At most one refresh is requested at a time: a burst of 50 entries adds 50 lines but fills
    // the list control once, when the posted call runs.
    if (!showPosted_) {
        showPosted_ = true;
        // The posted call may run after the dialog is deleted. The weak pointer has expired by
        // then, and the captured this is not touched.
        app_.GetBackend().Post([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) {
                ShowNoted();
            }
        });
    }
}

void CTraceWindowDlg::ShowNoted() {
    // Cleared before the visibility test; otherwise a refresh that found the window hidden would
    // leave the flag set, and no later entry could post another.
    showPosted_ = false;
    // A hidden window is filled afresh when it is shown again.
    if (!IsVisible()) {
        return;
    }
    gui::Control& list = Item(trace::kEntries);
    // The newest entry selected keeps it in view.
    list.SetStrings({lines_.begin(), lines_.end()}, static_cast<int>(lines_.size()) - 1);
}

void CTraceWindowDlg::ShowTrace() {
    lines_.clear();
    for (const TraceEntry& entry : app_.Trace().Entries()) {
        lines_.push_back(ListLine(entry));
    }
    ShowNoted();
}

void CTraceWindowDlg::OnNotify(gui::Control& control, gui::Notification notification) {
    if (notification != gui::Notification::Clicked) {
        gui::Dialog::OnNotify(control, notification);
        return;
    }
    switch (control.Id()) {
    case trace::kClear:
        ClearTrace();
        break;
    case trace::kCopy:
        CopyTrace();
        break;
    case trace::kSave:
        SaveTrace();
        break;
    case trace::kSaveScript:
        SaveScript();
        break;
    case trace::kSend:
        Send();
        break;
    default:
        gui::Dialog::OnNotify(control, notification);
        break;
    }
}

// The base class's OnOK is not called, so confirming the dialog sends the typed command instead of
// closing the window.
void CTraceWindowDlg::OnOK() {
    Send();
}

void CTraceWindowDlg::ClearTrace() {
    app_.Trace().Clear();
    ShowTrace();
}

void CTraceWindowDlg::CopyTrace() {
    app_.CopyToClipboard(Joined(lines_));
}

void CTraceWindowDlg::SaveTrace() {
    SaveText("trace.txt", Joined(lines_));
}

void CTraceWindowDlg::SaveScript() {
    // The script is built from the trace entries, not from lines_, whose text carries the display
    // marks.
    SaveText("script.scpi",
             ScriptFromTrace(app_.Trace().Entries(), Item(trace::kQueriesAsComments).IsChecked()));
}

void CTraceWindowDlg::SaveText(const std::string& suggestedName, const std::string& text) {
    const auto path = ChooseFileToSave(app_, suggestedName);
    if (!path) {
        return;
    }
    // Written beside and renamed into place, as the list files are: a failure keeps the old.
    if (const ListFileResult written = WriteListFile(*path, text); !written.ok) {
        app_.MessageBox("Unable to save " + *path + ": " + written.reason);
    }
}

void CTraceWindowDlg::Send() {
    gui::Control& edit = Item(trace::kCommand);
    const std::string line = edit.Text();
    // Lets a link silenced by a time-out be tried again, as OnCommand does for the menu.
    app_.BeginOperatorAction();
    const console::Exchange exchange =
        console::Send(app_.Instrument(), line, resources::LoadString(ids::str::kTimeOut));
    AddConsoleLines({line}, "> ");
    AddConsoleLines(exchange.answer, exchange.sent ? "  " : "  Not sent: ");
    AddConsoleLines(exchange.errors, "  Error: ");
    // A line that was not sent stays in the edit field, so the operator can correct it and try
    // again.
    if (exchange.sent) {
        edit.SetText("");
    }
    edit.SetFocus();
}

void CTraceWindowDlg::AddConsoleLines(const std::vector<std::string>& lines,
                                      const std::string& prefix) {
    for (const std::string& line : lines) {
        console_.push_back(prefix + line);
    }
    // Trimmed after the whole batch is added, so a batch longer than kConsoleLines keeps only its
    // last lines.
    while (console_.size() > kConsoleLines) {
        console_.pop_front();
    }
    Item(trace::kConsole)
        .SetStrings({console_.begin(), console_.end()}, static_cast<int>(console_.size()) - 1);
}
