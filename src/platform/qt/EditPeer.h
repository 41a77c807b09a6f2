#pragma once

#include "platform/qt/QtControlPeer.h"

class QLineEdit;

namespace qtgui {

// A single-line edit field. The operator's typing reaches the control as its whole new text;
// texts the program sets are shown without being reported back.
class EditPeer : public QtControlPeer {
public:
    EditPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;

private:
    QLineEdit* edit_;
};

// Selects [start, end) of the edit's text (end -1: to the end; start -1: nothing).
void SelectEditText(QLineEdit& edit, int start, int end);

} // namespace qtgui
