#pragma once

#include "platform/gui/ControlHandler.h"

namespace gui {
class Control;
class Dialog;
} // namespace gui

// What every control object of the panels shares: it gives a template control of a dialog its
// drawing and behaviour. The dialog's controls must outlive the object (the panel dialog
// releases its control objects before its controls go); the object detaches itself when it
// goes first.
class CAttachedControl : public gui::ControlHandler {
public:
    CAttachedControl() = default;
    ~CAttachedControl() override;
    CAttachedControl(const CAttachedControl&) = delete;
    CAttachedControl& operator=(const CAttachedControl&) = delete;

    // Takes over the dialog's control with the id; the id must be in the dialog's template.
    void Attach(gui::Dialog& dialog, int id);
    // The attached control, or nullptr before Attach.
    gui::Control* AttachedTo() const { return control_; }

protected:
    // Paints the attached control now; nothing before Attach.
    void RepaintNow();

private:
    void Detach();

    gui::Control* control_ = nullptr;
};
