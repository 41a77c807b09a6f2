#pragma once

namespace gui {

// What frame windows and dialogs share: they can own modal dialogs, message boxes and file
// dialogs.
class Window {
public:
    virtual ~Window() = default;
    virtual bool IsCreated() const = 0;
};

} // namespace gui
