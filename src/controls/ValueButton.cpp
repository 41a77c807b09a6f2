/*
 * Shows a number as the button's text and has it edited in a modal dialog, limited to the button's
 * range. For integers the text is the only store. For reals heldReal_ keeps the exact value beside
 * the text and counts only while the text still equals its formatted form, so setting another text
 * needs no reset of heldReal_.
 */
#include "controls/ValueButton.h"

#include "controls/EngineeringNumber.h"
#include "controls/IntNumberDlg.h"
#include "controls/Palette.h"
#include "controls/RealNumberDlg.h"
#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"

#include <string>

namespace {

// At or beyond a limit gives the limit.
template <typename T>
T Limit(T value, T minimum, T maximum) {
    // The maximum is tested first, so it wins if the limits are reversed: Limit(5, 10, 0) gives 0.
    if (value >= maximum) {
        return maximum;
    }
    if (value <= minimum) {
        return minimum;
    }
    return value;
}

} // namespace

CValueButton::CValueButton()
    : CValueButton(GetPaletteColor(palette::kDarkGrey), GetPaletteColor(palette::kWhite),
                   GetPaletteColor(palette::kButtonShadow),
                   GetPaletteColor(palette::kButtonHighlight)) {}

CValueButton::CValueButton(gui::Color fill, gui::Color textColor, gui::Color edge1,
                           gui::Color edge2, std::optional<FontSpec> font)
    : CColorButton(fill, textColor, edge1, edge2, std::move(font)) {}

void CValueButton::SetRealRange(double minimum, double maximum) {
    realMinimum_ = minimum;
    realMaximum_ = maximum;
}

void CValueButton::SetIntRange(std::int32_t minimum, std::int32_t maximum) {
    intMinimum_ = minimum;
    intMaximum_ = maximum;
}

void CValueButton::ShowReal(double x) {
    heldReal_ = Limit(x, realMinimum_, realMaximum_);
    SetText(FormatEngineering(*heldReal_));
}

double CValueButton::ShownReal() const {
    // With 1234.5678 held and shown to 6 digits, parsing would give about 1234.57; the comparison
    // returns the held value instead.
    if (heldReal_ && Text() == FormatEngineering(*heldReal_)) {
        return *heldReal_;
    }
    return ParseEngineering(Text(), realMinimum_, realMaximum_);
}

void CValueButton::ShowInteger(std::int32_t n) {
    SetText(std::to_string(n));
}

bool CValueButton::EditReal(double& out) {
    std::string text = Text();
    CRealNumberDlg dialog;
    dialog.SetRange(realMinimum_, realMaximum_);
    dialog.SetValue(ShownReal());
    const bool confirmed = dialog.DoModal(DialogOwner()) == gui::kIdOk;
    if (confirmed) {
        out = Limit(dialog.Value(), realMinimum_, realMaximum_);
        heldReal_ = out;
        text = FormatEngineering(out);
    } else {
        // The prefix is not applied here: a text of "10 k" gives 10, not 10000. heldReal_ is left
        // alone, so the restored text still matches it.
        out = ParseLeadingReal(text);
    }
    SetText(std::move(text));
    return confirmed;
}

bool CValueButton::EditInteger(std::int32_t& out) {
    std::string text = Text();
    CIntNumberDlg dialog;
    dialog.SetRange(intMinimum_, intMaximum_);
    dialog.SetValueFromText(text);
    const bool confirmed = dialog.DoModal(DialogOwner()) == gui::kIdOk;
    if (confirmed) {
        // The result is limited again here, so the range holds whatever the dialog returns.
        out = Limit(dialog.Value(), intMinimum_, intMaximum_);
        text = std::to_string(out);
    } else {
        out = ParseLeadingInteger(text);
    }
    SetText(std::move(text));
    return confirmed;
}

gui::Dialog* CValueButton::DialogOwner() const {
    // A button not yet attached to a control has no parent, so its dialog runs without an owner.
    return AttachedTo() != nullptr ? &AttachedTo()->Parent() : nullptr;
}
