#pragma once

#include "platform/gui/Backend.h"
#include "platform/gui/Control.h"
#include "platform/gui/Templates.h"
#include "support/RecordingPainter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace headless {

// Base units of 8-point MS Sans Serif at 96 dpi, the font of every template of the system.
inline constexpr gui::Size kBaseUnits{6, 13};

class HeadlessDialogPeer;

// Keeps what the backend was told, paints into a recording painter. Every repaint, scheduled
// or not, paints at once: the headless backend has no event loop to defer it to.
class HeadlessControlPeer final : public gui::ControlPeer {
public:
    explicit HeadlessControlPeer(gui::Control& control);
    ~HeadlessControlPeer() override;

    void Update(gui::ControlChange change) override { updates.push_back(change); }
    void Repaint(bool now) override;
    // The dialog's focus record: the headless toolkit has no focus of its own.
    bool HasFocus() const override;
    void SetFocus() override { ++focusRequests; }
    gui::Rect ClientRect() const override;

    gui::Control& control;
    std::vector<gui::ControlChange> updates;
    int immediateRepaints = 0;
    int scheduledRepaints = 0;
    int focusRequests = 0;
    // The calls of the latest paint, and whether the system painted (false: plain control).
    RecordingPainter lastPaint;
    bool lastPaintBySystem = false;
};

class HeadlessDialogPeer final : public gui::DialogPeer {
public:
    HeadlessDialogPeer(gui::Dialog& dialog, gui::Window* parent, bool modal);
    ~HeadlessDialogPeer() override;

    gui::Size ClientSize() const override;
    gui::Rect MapDialogRect(gui::Rect dialogUnits) const override;
    void Show(bool visible) override;
    void Repaint() override;

    gui::Dialog& dialog;
    gui::Window* parent;
    bool modal;
    bool shown = false;
    std::vector<bool> showHistory;
    int repaints = 0;
    RecordingPainter lastPaint;

private:
    std::vector<std::unique_ptr<HeadlessControlPeer>> controls_;
};

class HeadlessFramePeer final : public gui::FramePeer {
public:
    // Non-client parts of the frame, in pixels.
    static constexpr int kBorder = 3;
    static constexpr int kCaption = 19;
    static constexpr int kMenuBar = 19;

    struct TimerEvent {
        int id;
        bool started;
        unsigned milliseconds; // 0 for a stop
    };

    HeadlessFramePeer(std::string title, gui::Menu menu, gui::Rect outer);

    void Show() override { shown = true; }
    gui::Rect OuterRect() const override { return outer; }
    gui::Size ClientSize() const override;
    void SetOuterSize(gui::Size size) override;
    void StartTimer(int id, unsigned milliseconds) override;
    void StopTimer(int id) override;

    std::string title;
    gui::Menu menu;
    gui::Rect outer;
    bool shown = false;
    std::map<int, unsigned> runningTimers; // id → period in milliseconds
    std::vector<TimerEvent> timerHistory;
};

} // namespace headless
