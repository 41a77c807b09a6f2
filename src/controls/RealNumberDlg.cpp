/*
 * Lets the user type a real number in a modal dialog and keeps it as a double. SetRange and
 * SetValue must come before the dialog runs, because OnInitDialog builds the range label and the
 * starting text from them. OnOK then either leaves value_ alone or replaces it with the parsed
 * text.
 */
#include "controls/RealNumberDlg.h"

#include "controls/EngineeringNumber.h"
#include "controls/NumberEntry.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <string>

namespace {

constexpr char kWhatItTakes[] =
    "Enter a number: digits with an optional sign, decimal point and exponent, then "
    "optionally one SI prefix (T G M k m u n p, case counts) and the unit, for example "
    "10 kHz, 2.5 m or -1e3.";

} // namespace

CRealNumberDlg::CRealNumberDlg()
    : gui::Dialog(resources::DialogResource(resources::ids::kIddRealNumber)) {}

void CRealNumberDlg::SetRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool CRealNumberDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    shown_ = FormatEngineering(value_);
    StartNumberEntry(*this, FormatRealRangeLabel(minimum_, maximum_), shown_);
    // The focus is set: the edit field has it.
    return false;
}

void CRealNumberDlg::OnOK() {
    // Without an accepted text the dialog stays open and value_ is unchanged.
    const auto text = AcceptedNumberText(*this, ReadsAsEngineeringNumber, kWhatItTakes);
    if (!text) {
        return;
    }
    // Parsing unchanged text could lose digits, so it is skipped. A value_ outside the range is
    // parsed even then, because parsing applies the limits.
    const bool untouched = *text == shown_ && value_ >= minimum_ && value_ <= maximum_;
    if (!untouched) {
        value_ = ParseEngineering(*text, minimum_, maximum_);
    }
    gui::Dialog::OnOK();
}
