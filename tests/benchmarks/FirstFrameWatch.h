// Ends the process once the first top-level window has been painted, so that a program's
// whole run is the time to its first frame.
#pragma once

#include <QObject>

namespace bench {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};

} // namespace bench
