/*
 * A proxy style that replaces only the arrow and edit field rectangles of combo boxes; all other
 * drawing and measuring goes to the application's style.
 */
#include "platform/qt/CompactComboStyle.h"

#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace qtgui {
namespace {

constexpr int kArrowWidth = 16;
constexpr int kFrameWidth = 2;

class Style : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect inside =
            option->rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
        // QRect::right() is the last pixel inside, hence the + 1. A box 100 wide at x = 0 has an
        // inside of 2 to 97, an arrow of 82 to 97 and a field of 2 to 81.
        const QRect arrow(inside.right() - kArrowWidth + 1, inside.top(), kArrowWidth,
                          inside.height());
        if (part == SC_ComboBoxArrow) {
            return arrow;
        }
        return QRect(inside.left(), inside.top(), arrow.left() - inside.left(), inside.height());
    }
};

} // namespace

QStyle* CompactComboStyle() {
    static QStyle* const style = new Style;
    return style;
}

} // namespace qtgui
