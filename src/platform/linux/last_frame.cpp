// SPDX-License-Identifier: GPL-3.0-or-later
#include "last_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#if TAVELO_QT64_WAYLAND

namespace {

constexpr int LongestWait = 2000; // milliseconds
// The update request is asked for again once it has come, in case something drew in between
// after all (a frame of Qt's own, such as its title bar).
constexpr int Rounds = 2;

// Keeps the window's update requests from it, counting them.
class UpdateRequests : public QObject {
public:
    explicit UpdateRequests(QWindow& window)
        : window_(window)
    {
        window.installEventFilter(this);
    }

    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_ || event->type() != QEvent::UpdateRequest)
            return false;
        ++seen;
        return true;
    }

private:
    QWindow& window_;
};

} // namespace

void AwaitLastFrame(QWindow& window)
{
    if (window.handle() == nullptr)
        return;
    const UpdateRequests requests(window);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(LongestWait);
    for (int round = 1; round <= Rounds && deadline.isActive(); ++round) {
        window.requestUpdate();
        while (requests.seen < round && deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                            QEventLoop::ExcludeUserInputEvents);
    }
}

#endif
