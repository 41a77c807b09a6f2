/*
 * Puts a proxy over the application's style that changes a few measurements and drawings and hands
 * the rest to the style beneath. UseDialogStyle installs it; from then on Qt calls the overrides
 * whenever a widget is laid out or painted. The combo box's focus mark takes its place from the
 * same subControlRect that lays out the field, so the two stay in step when the widths change.
 */
#include "platform/qt/DialogStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionComplex>

namespace qtgui {
namespace {

constexpr int kArrowWidth = 16;
constexpr int kFrameWidth = 2;
constexpr int kCheckBoxTextGap = 2;
constexpr int kOverflowIconSize = 16;

// Two small right-pointing chevrons, as toolbars and menu bars show for more items.
QIcon OverflowIcon(const QColor& color) {
    QPixmap pixmap(kOverflowIconSize, kOverflowIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(color, 1.5));
    painter.setRenderHint(QPainter::Antialiasing);
    // Each chevron is 3 pixels wide: the first runs from x 4 to its tip at 7, the second from 9 to
    // 12, both inside the 16-pixel pixmap.
    for (const int left : {4, 9}) {
        painter.drawPolyline(
            QPolygonF({QPointF(left, 4.5), QPointF(left + 3, 8), QPointF(left, 11.5)}));
    }
    return QIcon(pixmap);
}

class DialogStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        // Other parts of the combo box, such as its frame and its list, keep the base style's
        // places.
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect inside =
            option->rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
        // QRect::right() is the last pixel inside, hence the + 1. A box 100 wide at x 0 has its
        // inside at 2 to 97, the arrow at 82 to 97 and the field at 2 to 81, so the two meet
        // without a gap.
        const QRect arrow(inside.right() - kArrowWidth + 1, inside.top(), kArrowWidth,
                          inside.height());
        if (part == SC_ComboBoxArrow) {
            return arrow;
        }
        return QRect(inside.left(), inside.top(), arrow.left() - inside.left(), inside.height());
    }

    // A focused drop-down list marks its field as the owner-drawn controls mark themselves: a
    // dotted rectangle that inverts what lies under it, plain to see in any palette. An
    // editable one shows its caret instead.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        // The base draws first, since the mark inverts the pixels already there.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || combo == nullptr || combo->editable ||
            (option->state & State_HasFocus) == 0) {
            return;
        }
        // A one-pixel pen makes drawRect cover one pixel more than the width and height, so 2
        // comes off the far sides to leave an even one-pixel inset: a field at 2 to 81 is marked
        // from 3 to 80.
        const QRect field = subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget)
                                .adjusted(1, 1, -2, -2);
        // A field 3 pixels wide has nothing left after the inset.
        if (field.width() <= 0 || field.height() <= 0) {
            return;
        }
        // The painter is the caller's, so the XOR mode and dotted pen must not outlast this mark.
        painter->save();
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(field);
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return metric == PM_CheckBoxLabelSpacing ? kCheckBoxTextGap
                                                 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            // The colour is read at each call, so an icon asked for after a palette change has the
            // new one.
            return OverflowIcon(QApplication::palette().color(QPalette::ButtonText));
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void UseDialogStyle() {
    if (dynamic_cast<DialogStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    // The proxy wraps a style of its own: wrapping the application's style object, which
    // setStyle deletes, would leave it nothing to draw with.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    // The factory returns null for a name it has no style for; Fusion is built into Qt Widgets.
    if (base == nullptr) {
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    }
    // The application takes ownership of the proxy, and the proxy of its base, so neither is
    // deleted here.
    QApplication::setStyle(new DialogStyle(base));
}

} // namespace qtgui
