#pragma once

#include "platform/gui/Application.h"

#include <optional>
#include <string>

// The file a save of the trace window or of a setup goes to: the save dialog with a suggested
// name, which asks before an existing file is replaced. Nothing when cancelled.
inline std::optional<std::string> ChooseFileToSave(gui::Application& app,
                                                   std::string suggestedName) {
    gui::FileDialogOptions options;
    options.save = true;
    options.initialName = std::move(suggestedName);
    options.confirmOverwrite = true;
    return app.ChooseFile(options);
}
