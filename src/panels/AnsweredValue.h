#pragma once

#include <optional>

class CValueButton;

// What a value button shows of a setting: only what the instrument answered (or took when it
// was set). Empty until a read succeeds; after a read or a change that failed, the last answer
// again, never a start value nor a value typed but never set.
class CAnsweredValue {
public:
    enum class Format { kReal, kInteger };

    void Attach(CValueButton& button, Format format = Format::kReal);

    // The instrument answered (or took) the value: kept and shown.
    void Answered(double value);
    // Shows the last answer, within the button's range as it is now, or nothing before one.
    void ShowLast() const;
    const std::optional<double>& Last() const { return last_; }

private:
    CValueButton* button_ = nullptr;
    Format format_ = Format::kReal;
    std::optional<double> last_;
};
