#include "platform/qt/OwnerDrawWidget.h"

#include "platform/gui/Control.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qtgui {
namespace {

constexpr int kFocusMarkInset = 4;

gui::Point PointOf(const QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    return {point.x(), point.y()};
}

} // namespace

OwnerDrawWidget::OwnerDrawWidget(gui::Control& control, QtBackend& backend, QWidget* parent)
    : QWidget(parent), control_(&control), backend_(backend) {
    // Every pixel comes from the image: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool OwnerDrawWidget::EnsureSurface() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (!stale_ && surface_.size() == pixels) {
        return false;
    }
    surface_ = QImage(pixels, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    const QWidget* under = parentWidget() != nullptr ? parentWidget() : this;
    surface_.fill(under->palette().color(under->backgroundRole()));
    stale_ = false;
    return true;
}

void OwnerDrawWidget::Draw(bool entire) {
    QPainter painter(&surface_);
    QtPainter adapter(painter, backend_.GetSystemColor(gui::SystemColor::ButtonShadow));
    if (entire) {
        control_->PaintEntire(adapter);
    } else {
        control_->Paint(adapter);
    }
}

void OwnerDrawWidget::DrawNow() {
    if (control_ == nullptr) {
        return;
    }
    // A request for part of the look (the focus, the pressed state) on a fresh image first
    // gets the whole control beneath it, as a window already on screen would have.
    if (EnsureSurface() && control_->HasPartialDrawRequest()) {
        Draw(true);
    }
    Draw(false);
    update();
}

void OwnerDrawWidget::Invalidate() {
    stale_ = true;
    update();
}

void OwnerDrawWidget::paintEvent(QPaintEvent* /*event*/) {
    if (control_ == nullptr) {
        return;
    }
    if (EnsureSurface()) {
        Draw(true);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_);
    if (hasFocus()) {
        DrawFocusMark(painter);
    }
}

void OwnerDrawWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stale_ = true;
}

// A dotted rectangle inside the edges that inverts what lies under it, so it shows on the
// dark value fields, the grey toggles and the black plot alike. It is the backend's mark,
// never part of the control's own drawing.
void OwnerDrawWidget::DrawFocusMark(QPainter& painter) const {
    const QRect mark = rect().adjusted(kFocusMarkInset, kFocusMarkInset, -kFocusMarkInset - 1,
                                       -kFocusMarkInset - 1);
    if (mark.width() <= 0 || mark.height() <= 0) {
        return;
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
}

void OwnerDrawWidget::mousePressEvent(QMouseEvent* event) {
    if (control_ != nullptr && event->button() == Qt::LeftButton) {
        control_->OperatorMouseDown(PointOf(event));
    }
}

void OwnerDrawWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (control_ != nullptr && event->button() == Qt::LeftButton) {
        control_->OperatorMouseUp(PointOf(event), rect().contains(event->position().toPoint()));
    }
}

void OwnerDrawWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (control_ != nullptr && event->button() == Qt::LeftButton) {
        control_->OperatorDoubleClick(PointOf(event));
    }
}

bool OwnerDrawWidget::IsPressKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
            event->key() == Qt::Key_Enter);
}

// A focused owner-drawn button answers Enter as a focused push button does: it is pressed
// and clicked, in place of the dialog's default button.
void OwnerDrawWidget::keyPressEvent(QKeyEvent* event) {
    if (control_ == nullptr || !IsPressKey(event)) {
        QWidget::keyPressEvent(event); // Escape and the rest go on to the dialog
        return;
    }
    if (!event->isAutoRepeat()) {
        control_->OperatorSpaceDown();
    }
}

void OwnerDrawWidget::keyReleaseEvent(QKeyEvent* event) {
    if (control_ == nullptr || !IsPressKey(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        control_->OperatorSpaceUp();
    }
}

} // namespace qtgui
