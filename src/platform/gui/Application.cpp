/*
 * Makes the one running Application reachable through a pointer in this file and passes its
 * services on to the backend or the main window. The constructor sets the pointer and the
 * destructor clears it, so Current() throws outside that span. A flag marks a waiting bus
 * operation and a counter tracks nested wait cursors.
 */
#include "platform/gui/Application.h"

#include "platform/gui/FrameWindow.h"

#include <stdexcept>

namespace gui {

namespace {
Application* current = nullptr;
}

Application::Application(Backend& backend) : backend_(backend) {
    if (current != nullptr) {
        throw std::logic_error("an Application exists already");
    }
    current = this;
}

Application::~Application() {
    current = nullptr;
}

Application& Application::Current() {
    if (current == nullptr) {
        throw std::logic_error("no Application exists");
    }
    return *current;
}

bool Application::Exists() {
    return current != nullptr;
}

void Application::SetDialogColors(Color background, Color text) {
    dialogBackground_ = background;
    dialogText_ = text;
}

void Application::MessageBox(const std::string& text) {
    backend_.MessageBox(mainWindow_, title_, text);
}

void Application::MessageBox(Window& owner, const std::string& text) {
    backend_.MessageBox(&owner, title_, text);
}

void Application::Beep() {
    backend_.Beep();
}

void Application::StopMainTimer(int id) {
    // Without a main window there is no timer to stop, and the call does nothing.
    if (mainWindow_ != nullptr) {
        mainWindow_->StopTimer(id);
    }
}

void Application::StartMainTimer(int id, unsigned milliseconds) {
    if (mainWindow_ != nullptr) {
        mainWindow_->StartTimer(id, milliseconds);
    }
}

bool IsWaitingOnBus() {
    return Application::Exists() && Application::Current().IsWaitingOnBus();
}

bool Application::RunBusOperation(const BusWait& wait, const std::function<void()>& work) {
    // Operations do not nest: while one waits, a second is refused with false and its work never
    // runs.
    if (waitingOnBus_) {
        return false;
    }
    waitingOnBus_ = true;
    try {
        backend_.RunWaiting(wait, work);
    } catch (...) {
        // Without this reset, one failed operation would leave input blocked and every later
        // operation refused.
        waitingOnBus_ = false;
        throw;
    }
    waitingOnBus_ = false;
    return true;
}

void Application::BeginWaitCursor() {
    // The backend hears only of the first begin and the last end: two begins and one end leave a
    // depth of 1 and the cursor shown.
    if (waitDepth_++ == 0) {
        backend_.SetWaitCursor(true);
    }
}

void Application::EndWaitCursor() {
    // An unbalanced end is ignored rather than leaving the count below zero.
    if (waitDepth_ == 0) {
        return;
    }
    if (--waitDepth_ == 0) {
        backend_.SetWaitCursor(false);
    }
}

std::optional<std::string> Application::ChooseFile(const FileDialogOptions& options) {
    return backend_.ChooseFile(mainWindow_, options);
}

void Application::ShowHelp(const std::string& html) {
    backend_.ShowHelp(mainWindow_, html);
}

} // namespace gui
