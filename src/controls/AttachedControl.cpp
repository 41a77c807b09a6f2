#include "controls/AttachedControl.h"

#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"

CAttachedControl::~CAttachedControl() {
    if (control_ != nullptr && control_->Handler() == this) {
        control_->SetHandler(nullptr);
    }
}

void CAttachedControl::Attach(gui::Dialog& dialog, int id) {
    control_ = &dialog.Item(id);
    control_->SetHandler(this);
}

void CAttachedControl::RepaintNow() {
    if (control_ != nullptr) {
        control_->RepaintNow();
    }
}
