/*
 * Turns palette indexes into colours, either fixed RGB values or the system's button colours,
 * which are asked for on each call and not stored here.
 */
#include "controls/Palette.h"

#include "platform/gui/Application.h"

namespace {

gui::Color SystemColor(gui::SystemColor which) {
    return gui::Application::Current().GetSystemColor(which);
}

} // namespace

gui::Color GetPaletteColor(int index) {
    switch (index) {
    case palette::kBlack:
        return {0, 0, 0};
    case palette::kButtonShadow:
        return SystemColor(gui::SystemColor::ButtonShadow);
    case palette::kButtonHighlight:
        return SystemColor(gui::SystemColor::ButtonHighlight);
    case palette::kDarkGrey:
        return {64, 64, 64};
    case palette::kGrey:
        return {128, 128, 128};
    case palette::kLightGrey:
        return {192, 192, 192};
    case palette::kButtonFace:
        return SystemColor(gui::SystemColor::ButtonFace);
    case palette::kTeal:
        return {0, 128, 128};
    // kWhite has no case of its own: it gets its colour here, together with indexes outside the
    // table.
    default:
        return {255, 255, 255};
    }
}
