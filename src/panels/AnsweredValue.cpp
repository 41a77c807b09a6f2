#include "panels/AnsweredValue.h"

#include "controls/ValueButton.h"

#include <cmath>
#include <cstdint>

void CAnsweredValue::Attach(CValueButton& button, Format format) {
    button_ = &button;
    format_ = format;
}

void CAnsweredValue::Answered(double value) {
    last_ = value;
    ShowLast();
}

void CAnsweredValue::ShowLast() const {
    if (button_ == nullptr) {
        return;
    }
    if (!last_) {
        button_->SetText("");
    } else if (format_ == Format::kInteger) {
        button_->ShowInteger(static_cast<int32_t>(std::lround(*last_)));
    } else {
        button_->ShowReal(*last_);
    }
}
