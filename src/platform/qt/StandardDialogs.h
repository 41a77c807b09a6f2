#pragma once

#include "platform/gui/Backend.h"

#include <optional>
#include <string>

class QWidget;

namespace qtgui {

// A modal message box with the caption, the text and an OK button.
void RunMessageBox(QWidget* owner, const std::string& caption, const std::string& text);

// The file dialog of Qt itself (not the desktop's, so that it runs everywhere, offscreen too).
// An initial name with wildcards is the filter of the listing, as in the common file dialogs.
std::optional<std::string> RunFileDialog(QWidget* owner, const gui::FileDialogOptions& options);

// Shows the HTML in the help window, made when there is none yet; it stays until the operator
// closes it. Answers the window.
QWidget* ShowHelpWindow(QWidget* existing, QWidget* owner, const std::string& html);

} // namespace qtgui
