/*
 * Draws a button from the outside in: edges, fill, then text in the chosen font. SetText changes
 * only the stored text and repaints; the colours and font stay as constructed.
 */
#include "controls/ColorButton.h"

#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Painter.h"

CColorButton::CColorButton(gui::Color fill, gui::Color textColor, gui::Color edge1,
                           gui::Color edge2, std::optional<FontSpec> font)
    : fill_(fill), textColor_(textColor), edge1_(edge1), edge2_(edge2), font_(std::move(font)) {}

void CColorButton::SetText(std::string text) {
    text_ = std::move(text);
    RepaintNow();
}

void CColorButton::DrawItem(gui::Control& control, gui::Painter& painter,
                            const gui::DrawItemState& /*state*/) {
    gui::Rect rect = control.ClientRect().Deflated(1);
    DrawEdges(painter, rect, edge1_, edge2_);
    // The edge lines run one pixel inside the client area, the fill and the text's clip two.
    rect = rect.Deflated(1);
    painter.FillRect(rect, fill_);
    SelectFont(painter, font_ ? *font_ : DialogFont(control.Parent()));
    DrawCenteredText(painter, rect, text_, textColor_);
}
