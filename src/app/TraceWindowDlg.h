#pragma once

#include "platform/gui/Dialog.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CSfpApp;
struct TraceEntry;

// The I/O trace window: every message and reply of the trace, following new ones live,
// failures marked "!"; Clear, Copy, Save... and Save Script...; and the SCPI console, whose
// lines go to the instrument through the program's own session. Modeless: closing it hides it.
class CTraceWindowDlg final : public gui::Dialog {
public:
    // The console keeps this many of its newest lines.
    static constexpr std::size_t kConsoleLines = 500;

    explicit CTraceWindowDlg(CSfpApp& app);
    ~CTraceWindowDlg() override;

    // Shows the window, creating it the first time.
    void Open(gui::FrameWindow& frame);

    // What the trace list shows for an entry.
    static std::string ListLine(const TraceEntry& entry);

private:
    bool OnInitDialog() override;
    void OnNotify(gui::Control& control, gui::Notification notification) override;
    void OnOK() override; // Enter sends the console line
    void OnDestroy() override;

    // The trace's observer runs inside bus calls: it only notes the entry, and the list is
    // brought up to date once the current event is over, in one change for all it noted.
    void Note(const TraceEntry& entry);
    void ShowNoted();
    void ShowTrace();
    void ClearTrace();
    void CopyTrace();
    void SaveTrace();
    void SaveScript();
    void Send();
    void AddConsoleLines(const std::vector<std::string>& lines, const std::string& prefix);
    // Writes the text to a file the operator chooses; says so when that fails.
    void SaveText(const std::string& suggestedName, const std::string& text);

    CSfpApp& app_;
    std::deque<std::string> lines_; // what the trace list shows, oldest first
    std::deque<std::string> console_;
    bool showPosted_ = false;
    // Lives as long as the object; a posted update holds it weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
