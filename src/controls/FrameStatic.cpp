/*
 * Paints a static control as an optional edged and filled box, then its text on top. SetText
 * stores new text and repaints, and Paint reads the colours and fonts fixed at construction.
 */
#include "controls/FrameStatic.h"

#include "platform/gui/Control.h"
#include "platform/gui/Painter.h"

CFrameStatic::CFrameStatic(gui::Color fill, gui::Color textColor, gui::Color edge1,
                           gui::Color edge2, bool bordered, std::optional<FontSpec> font,
                           const gui::Dialog* fontWindow)
    : fill_(fill), textColor_(textColor), edge1_(edge1), edge2_(edge2), font_(std::move(font)),
      bordered_(bordered), fontWindow_(fontWindow) {}

void CFrameStatic::SetText(std::string text) {
    text_ = std::move(text);
    RepaintNow();
}

bool CFrameStatic::Paint(gui::Control& control, gui::Painter& painter) {
    const gui::Rect rect = control.ClientRect().Deflated(2);
    if (bordered_) {
        DrawEdges(painter, rect, edge1_, edge2_);
        painter.FillRect(rect.Deflated(1), fill_);
    }
    if (fontWindow_ != nullptr) {
        SelectFont(painter, DialogFont(*fontWindow_));
    }
    // Selected after the window's font, so an explicit font wins when both are given; with
    // neither, the painter's current font stays.
    if (font_) {
        SelectFont(painter, *font_);
    }
    DrawCenteredText(painter, rect, text_, textColor_);
    return true;
}
