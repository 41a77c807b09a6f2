/*
 * Shared ground for the Qt widget tests: recording versions of a dialog, a frame and a control
 * handler, and a fixture that owns the backend and application. The recorders override the virtual
 * handlers, note each call in public members and let tests read these afterwards. The dialog also
 * passes calls on to its base class, so it behaves as usual, while the frame mostly just records.
 * WidgetOf and PeerOf lead from the toolkit's objects to the Qt widgets behind them.
 */
#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/ControlHandler.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "platform/gui/Painter.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtFramePeer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qttest {

using Note = std::pair<int, gui::Notification>;

// A dialog that lists every notification its controls send.
class RecordingDialog : public gui::Dialog {
public:
    using gui::Dialog::Dialog;
    std::vector<Note> notes;
    int oks = 0;
    int cancels = 0;
    int closes = 0;

protected:
    // Notes the call before passing it on, so the order in notes holds even if the base handler
    // causes further notifications.
    void OnNotify(gui::Control& control, gui::Notification notification) override {
        notes.emplace_back(control.Id(), notification);
        gui::Dialog::OnNotify(control, notification);
    }
    void OnOK() override {
        // Counted before the base handler runs, which goes on to end a modal dialog with kIdOk.
        ++oks;
        gui::Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        gui::Dialog::OnCancel();
    }
    void OnClose() override {
        ++closes;
        gui::Dialog::OnClose();
    }
};

// A frame that records what reaches it; its close box only counts unless told to close.
class RecordingFrame : public gui::FrameWindow {
public:
    std::vector<int> commands;
    std::vector<int> asked;
    std::vector<int> disabled;
    std::vector<int> ticks;
    int closes = 0;
    bool closeDestroys = false;

protected:
    void OnCommand(int commandId) override { commands.push_back(commandId); }
    // Logs the query as well as answering it; an id counts as enabled unless a test has put it in
    // disabled.
    bool IsCommandEnabled(int commandId) override {
        asked.push_back(commandId);
        return std::find(disabled.begin(), disabled.end(), commandId) == disabled.end();
    }
    void OnTimer(int id) override { ticks.push_back(id); }
    void OnClose() override {
        ++closes;
        // While this is false a close request leaves the window up, and the test has to call
        // DestroyWindow itself.
        if (closeDestroys) {
            DestroyWindow();
        }
    }
};

// Paints the owner-drawn button in one colour per state and records the requests.
class RecordingHandler : public gui::ControlHandler {
public:
    std::vector<gui::DrawItemState> draws;

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override {
        draws.push_back(state);
        painter.FillRect(control.ClientRect(),
                         state.pressed ? gui::Color{200, 0, 0} : gui::Color{0, 0, 200});
    }
};

// The backend and application every widget test runs with.
class QtTest : public ::testing::Test {
protected:
    // Runs after the derived destructors but before the members below are destroyed, so widgets
    // awaiting deletion go while the backend still exists.
    ~QtTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Null if the control has no peer or one of another type; callers that use the result directly
    // need a created control.
    static QWidget* WidgetOf(const gui::Control& control) {
        auto* peer = dynamic_cast<qtgui::QtControlPeer*>(control.Peer());
        return peer != nullptr ? peer->Widget() : nullptr;
    }
    // The frame must have been created, since the peer is dereferenced without a check.
    static qtgui::QtFramePeer& PeerOf(const gui::FrameWindow& frame) {
        return *dynamic_cast<qtgui::QtFramePeer*>(frame.Peer());
    }

    // Declared before application_, which takes a reference to it and so has to be built after it
    // and destroyed before it.
    qtgui::QtBackend backend_;
    gui::Application application_{backend_};
};

} // namespace qttest
