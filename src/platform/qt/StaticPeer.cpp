#include "platform/qt/StaticPeer.h"

#include "platform/gui/Control.h"
#include "platform/gui/Dialog.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPainter.h"
#include "platform/qt/TextFit.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qtgui {

// The surface of labels and icons: draws the border styles, then the content.
class StaticWidget : public QWidget {
public:
    StaticWidget(gui::Control& control, QtBackend& backend, QWidget* parent)
        : QWidget(parent), control_(&control), backend_(backend) {
        // Statics report no clicks; the mouse reaches what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void Detach() { control_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (control_ == nullptr) {
            return;
        }
        QPainter painter(this);
        if (control_->PaintsItself()) {
            QtPainter adapter(painter, backend_.GetSystemColor(gui::SystemColor::ButtonShadow));
            if (control_->Paint(adapter)) {
                // A text its box cuts (a long resource name) shows whole under the mouse.
                setToolTip(ToQString(adapter.CutText()));
                return;
            }
        }
        const gui::ControlColors colors = control_->Parent().ColorsFor(*control_);
        painter.fillRect(rect(), ToQColor(colors.background));
        const QRect inside = DrawEdges(painter);
        if (control_->Kind() == gui::ControlKind::Icon) {
            DrawIcon(painter, inside);
        } else {
            DrawLabelText(painter, inside, ToQColor(colors.text));
        }
    }

private:
    // Border outermost (one black line), then the sunken edge; answers what is left inside.
    QRect DrawEdges(QPainter& painter) const {
        QRect inside = rect();
        const std::uint32_t style = control_->Style();
        if ((style & gui::style::kBorder) != 0) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(inside.adjusted(0, 0, -1, -1));
            inside.adjust(1, 1, -1, -1);
        }
        if ((style & gui::style::kSunken) != 0) {
            const QRect edge = inside.adjusted(0, 0, -1, -1);
            painter.setPen(ToQColor(backend_.GetSystemColor(gui::SystemColor::ButtonShadow)));
            painter.drawLine(edge.bottomLeft(), edge.topLeft());
            painter.drawLine(edge.topLeft(), edge.topRight());
            painter.setPen(ToQColor(backend_.GetSystemColor(gui::SystemColor::ButtonHighlight)));
            painter.drawLine(edge.topRight(), edge.bottomRight());
            painter.drawLine(edge.bottomRight(), edge.bottomLeft());
            inside.adjust(1, 1, -1, -1);
        }
        return inside;
    }

    void DrawIcon(QPainter& painter, const QRect& inside) const {
        if (const gui::Bitmap* bitmap = backend_.Icon(control_->Template().resourceId)) {
            QtPainter adapter(painter, backend_.GetSystemColor(gui::SystemColor::ButtonShadow));
            adapter.SetClip(ToRect(inside));
            adapter.DrawBitmap({inside.left(), inside.top()}, *bitmap);
        }
    }

    void DrawLabelText(QPainter& painter, const QRect& inside, const QColor& color) {
        const std::uint32_t style = control_->Style();
        int flags = Qt::AlignTop;
        if ((style & gui::style::kAlignCenter) != 0) {
            flags |= Qt::AlignHCenter;
        } else if ((style & gui::style::kAlignRight) != 0) {
            flags |= Qt::AlignRight;
        } else {
            flags |= Qt::AlignLeft;
        }
        flags |= (style & gui::style::kNoWordWrap) != 0 ? Qt::TextSingleLine : Qt::TextWordWrap;
        if ((style & gui::style::kNoPrefix) == 0) {
            flags |= Qt::TextShowMnemonic;
        }
        painter.setPen(control_->IsEnabled()
                           ? color
                           : ToQColor(backend_.GetSystemColor(gui::SystemColor::ButtonShadow)));
        const QString text = ToQString(control_->Text());
        QFont labelFont = font();
        if (FitsOneLine(text, inside)) {
            // A one-line label whose text the substitute font makes a little wider than the box
            // the template gives is drawn condensed rather than wrapped into a line no one sees;
            // one too wide even so shows whole under the mouse.
            const QString shown = (style & gui::style::kNoPrefix) == 0 ? ShownText(text) : text;
            labelFont = FittedFont(labelFont, shown, inside.width());
            flags = (flags & ~Qt::TextWordWrap) | Qt::TextSingleLine;
            setToolTip(TextWidth(labelFont, shown) > inside.width() ? shown : QString());
            painter.setFont(labelFont);
            painter.drawText(inside, flags, text);
            return;
        }
        // Line by line, one font height apart: Qt's own spacing of wrapped lines is a little
        // wider and cuts the last line of a box made for exactly so many lines.
        painter.setFont(labelFont);
        const int lineHeight = QFontMetrics(labelFont).height();
        QRect line(inside.left(), inside.top(), inside.width(), lineHeight);
        for (const QString& row : WrappedLines(labelFont, text, inside.width())) {
            painter.drawText(line, (flags & ~Qt::TextWordWrap) | Qt::TextSingleLine, row);
            line.translate(0, lineHeight);
        }
    }

    // One line of text in a box less than two lines high.
    bool FitsOneLine(const QString& text, const QRect& inside) const {
        return !text.contains(QLatin1Char('\n')) &&
               inside.height() < 2 * QFontMetrics(font()).height();
    }

    gui::Control* control_;
    QtBackend& backend_;
};

StaticPeer::StaticPeer(gui::Control& control, QWidget* parent, const PeerContext& context)
    : QtControlPeer(control, new StaticWidget(control, context.backend, parent)),
      widget_(static_cast<StaticWidget*>(Widget())) {}

StaticPeer::~StaticPeer() {
    widget_->Detach();
}

void StaticPeer::Show(gui::ControlChange /*change*/) {
    widget_->update();
}

} // namespace qtgui
