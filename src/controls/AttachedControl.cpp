/*
 * Registers the object as a dialog control's handler and withdraws it on re-attachment or
 * destruction.
 */
#include "controls/AttachedControl.h"

#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"

CAttachedControl::~CAttachedControl() {
    Detach();
}

void CAttachedControl::Attach(gui::Dialog& dialog, int id) {
    Detach();
    control_ = &dialog.Item(id);
    control_->SetHandler(this);
}

void CAttachedControl::RepaintNow() {
    if (control_ != nullptr) {
        control_->RepaintNow();
    }
}

void CAttachedControl::Detach() {
    // Another object may have since become the handler; it must stay.
    if (control_ != nullptr && control_->Handler() == this) {
        control_->SetHandler(nullptr);
    }
}
