/*
 * Carries one real value through an edit field: it is formatted when the dialog opens and parsed
 * back on OK. Range and value must therefore be set before the dialog is run.
 */
#include "controls/RealNumberDlg.h"

#include "controls/EngineeringNumber.h"
#include "controls/NumberEntry.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

CRealNumberDlg::CRealNumberDlg()
    : gui::Dialog(resources::DialogResource(resources::ids::kIddRealNumber)) {}

void CRealNumberDlg::SetRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool CRealNumberDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    StartNumberEntry(*this, FormatRealRangeLabel(minimum_, maximum_), FormatEngineering(value_));
    // The focus is set: the edit field has it.
    return false;
}

void CRealNumberDlg::OnOK() {
    // Runs only on OK, so a cancelled dialog keeps the value it was given.
    value_ = ParseEngineering(TypedNumberText(*this), minimum_, maximum_);
    gui::Dialog::OnOK();
}
