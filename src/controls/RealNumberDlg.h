#pragma once

#include "platform/gui/Dialog.h"

#include <string>

// The modal dialog every real value (frequency, amplitude, offset, time) is typed into. It
// shows its range, starts with its value printed with an SI prefix and, on OK, reads the typed
// text back with its prefix, limited to the range. OK on the text as it started keeps the
// value exact: printing it must not round it.
class CRealNumberDlg : public gui::Dialog {
public:
    CRealNumberDlg();

    void SetRange(double minimum, double maximum);
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    void SetValue(double value) { value_ = value; }
    double Value() const { return value_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    double value_ = 0;
    std::string shown_; // the text the field started with
    double minimum_ = -1e19;
    double maximum_ = 1e19;
};
