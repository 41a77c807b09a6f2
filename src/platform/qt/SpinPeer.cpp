#include "platform/qt/SpinPeer.h"

#include "platform/gui/Control.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace qtgui {

// Both arrows stay live: the bar sits in the middle of a range of three and goes back there
// after every step. Only the arrows are drawn, never a groove or slider.
class SpinArrows : public QScrollBar {
public:
    explicit SpinArrows(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
        setRange(0, 2);
        setSingleStep(1);
        setPageStep(1);
        setValue(1);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarAddLine;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
};

SpinPeer::SpinPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new SpinArrows(parent)) {
    auto* arrows = static_cast<SpinArrows*>(Widget());
    QObject::connect(arrows, &QScrollBar::actionTriggered, Context(),
                     [&control, arrows](int action) {
                         arrows->setSliderPosition(1);
                         if (action == QAbstractSlider::SliderSingleStepSub) {
                             control.OperatorScroll(gui::Notification::ScrollLineUp);
                         } else if (action == QAbstractSlider::SliderSingleStepAdd) {
                             control.OperatorScroll(gui::Notification::ScrollLineDown);
                         }
                     });
}

void SpinPeer::Show(gui::ControlChange /*change*/) {}

} // namespace qtgui
