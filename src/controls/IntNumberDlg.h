#pragma once

#include "platform/gui/Dialog.h"

#include <cstdint>
#include <string_view>

// The modal dialog counts and whole-decibel values are typed into. It shows its range but does
// not limit the typed value; the value button does.
class CIntNumberDlg : public gui::Dialog {
public:
    CIntNumberDlg();

    void SetRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }
    // The value is the leading decimal integer of text, 0 when it has none.
    void SetValueFromText(std::string_view text);
    std::int32_t Value() const { return value_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::int32_t value_ = 0;
    std::int32_t minimum_ = -32768;
    std::int32_t maximum_ = 32767;
};
