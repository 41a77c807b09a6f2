#pragma once

#include "controls/ColorButton.h"

#include <cstdint>
#include <optional>

// A display field that shows a real or integer value and lets the operator enter a new one in
// the Real Number or Integer Number dialog, limited to the button's range.
class CValueButton : public CColorButton {
public:
    // The look of every value button of the panels: white text on dark grey, sunken edges.
    CValueButton();
    CValueButton(gui::Color fill, gui::Color textColor, gui::Color edge1, gui::Color edge2,
                 std::optional<FontSpec> font = std::nullopt);

    void SetRealRange(double minimum, double maximum);
    void SetIntRange(std::int32_t minimum, std::int32_t maximum);
    double RealMinimum() const { return realMinimum_; }
    double RealMaximum() const { return realMaximum_; }
    std::int32_t IntMinimum() const { return intMinimum_; }
    std::int32_t IntMaximum() const { return intMaximum_; }

    // Shows x limited to the real range, with its SI prefix, and holds that value exactly for
    // as long as the text stays as shown.
    void ShowReal(double x);
    // Shows n as it is, even outside the integer range.
    void ShowInteger(std::int32_t n);

    // Runs the Real Number dialog on the shown value (the held one while the text is as
    // shown, so OK on the text untouched keeps it exact). Confirmed: out is the entered value
    // limited to the range, which is then shown and held; true. Cancelled: out is the leading
    // number of the shown text without its prefix, the text stays; false.
    bool EditReal(double& out);
    // The same with the Integer Number dialog and the integer range.
    bool EditInteger(std::int32_t& out);

private:
    gui::Dialog* DialogOwner() const;
    // The value behind the text: the held one while the text is as it was shown.
    double ShownReal() const;

    double realMinimum_ = -1e19;
    double realMaximum_ = 1e19;
    std::int32_t intMinimum_ = -32768;
    std::int32_t intMaximum_ = 32767;
    // The text shows 6 significant digits; the value it was shown for keeps them all.
    std::optional<double> heldReal_;
};
