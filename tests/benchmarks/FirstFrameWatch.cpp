#include "FirstFrameWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

FirstFrameWatch::FirstFrameWatch() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameWatch::eventFilter(QObject* watched, QEvent* event) {
    // The window's own paint comes first; its children paint in the same pass. Leaving from a
    // zero timer lets that pass finish. The front panel paints its first frame inside its
    // start-up, before its main loop runs, where a quit() would be lost and the program would
    // go on to wait for the operator: the process ends there instead.
    if (!seen_ && event->type() == QEvent::Paint) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
