/*
 * Seeds the edit field from the stored value, shows the range without enforcing it, and replaces
 * the value on OK only if the typed line reads as a whole number.
 */
#include "controls/IntNumberDlg.h"

#include "controls/EngineeringNumber.h"
#include "controls/NumberEntry.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <string>

namespace {

constexpr char kWhatItTakes[] =
    "Enter a whole number: digits with an optional sign, for example 12 or -40.";

} // namespace

CIntNumberDlg::CIntNumberDlg()
    : gui::Dialog(resources::DialogResource(resources::ids::kIddIntNumber)) {}

void CIntNumberDlg::SetRange(std::int32_t minimum, std::int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void CIntNumberDlg::SetValueFromText(std::string_view text) {
    value_ = ParseLeadingInteger(text);
}

bool CIntNumberDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    StartNumberEntry(*this, FormatIntegerRangeLabel(minimum_, maximum_), std::to_string(value_));
    // The focus is set: the edit field has it.
    return false;
}

void CIntNumberDlg::OnOK() {
    const auto text = AcceptedNumberText(*this, ReadsAsInteger, kWhatItTakes);
    if (!text) {
        return;
    }
    // The check lets a unit follow the digits, so "12 dB" gives 12; "3000000000" passes too and is
    // clamped to 2147483647.
    value_ = ParseLeadingInteger(*text);
    gui::Dialog::OnOK();
}
