/*
 * Keeps a QLineEdit and its control in step. The constructor turns style bits into frame,
 * alignment and read-only state; typed text goes out through OperatorType, and Show brings text
 * and selection back.
 */
#include "platform/qt/EditPeer.h"

#include "platform/gui/Control.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/Conversions.h"

#include <QLineEdit>

namespace qtgui {

EditPeer::EditPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QLineEdit(parent)), edit_(static_cast<QLineEdit*>(Widget())) {
    const std::uint32_t style = control.Style();
    edit_->setFrame((style & gui::style::kBorder) != 0);
    edit_->setReadOnly((style & gui::style::kReadOnly) != 0);
    Qt::Alignment alignment = Qt::AlignLeft;
    // Centring wins when both alignment bits are set.
    if ((style & gui::style::kAlignCenter) != 0) {
        alignment = Qt::AlignHCenter;
    } else if ((style & gui::style::kAlignRight) != 0) {
        alignment = Qt::AlignRight;
    }
    edit_->setAlignment(alignment | Qt::AlignVCenter);
    if (edit_->isReadOnly()) {
        // A read-only field is drawn in the colours of static text.
        ApplyControlColors(*edit_, control, QPalette::Text, QPalette::Base);
    }
    // textEdited comes from the operator only, never from setText.
    QObject::connect(edit_, &QLineEdit::textEdited, Context(),
                     [&control](const QString& text) { control.OperatorType(ToStdString(text)); });
}

void EditPeer::Show(gui::ControlChange change) {
    switch (change) {
    case gui::ControlChange::Text: {
        const QString text = ToQString(Control().Text());
        // Setting even an equal text would move the caret to the end and drop the undo history, so
        // a text the field already shows is left alone.
        if (edit_->text() != text) {
            edit_->setText(text);
        }
        break;
    }
    case gui::ControlChange::EditSelection:
        SelectEditText(*edit_, Control().EditSelectionStart(), Control().EditSelectionEnd());
        break;
    default:
        break;
    }
}

void SelectEditText(QLineEdit& edit, int start, int end) {
    const int length = static_cast<int>(edit.text().size());
    if (start < 0) {
        edit.deselect();
        return;
    }
    // The start is limited first because std::clamp needs its lower bound no greater than its
    // upper. In a text of 5, 2 and -1 select three characters from position 2; 9 and 12 both
    // become 5, which just places the caret.
    start = std::min(start, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    if (end == start) {
        edit.deselect();
        edit.setCursorPosition(start);
    } else {
        edit.setSelection(start, end - start); // leaves the caret, in view, at the end
    }
}

} // namespace qtgui
