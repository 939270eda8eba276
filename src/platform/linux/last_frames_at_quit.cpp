// SPDX-License-Identifier: GPL-3.0-or-later
#include "last_frames_at_quit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#if TAVELO_QT64_WAYLAND

namespace {

// A compositor that draws nothing (its output off) answers no frame: the program still ends.
constexpr int LongestWait = 2000; // milliseconds
// Each window's update request is asked for again once it has come, in case something drew in
// between after all (a frame of Qt's own, such as its title bar).
constexpr int Rounds = 2;

} // namespace

void LastFramesAtQuit::Install()
{
    new LastFramesAtQuit(QCoreApplication::instance());
}

LastFramesAtQuit::LastFramesAtQuit(QObject* application)
    : QObject(application)
{
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &LastFramesAtQuit::Settle);
}

bool LastFramesAtQuit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QObject::eventFilter(watched, event);
    const auto rounds = roundsLeft_.find(watched);
    if (rounds != roundsLeft_.end() && --*rounds == 0) {
        roundsLeft_.erase(rounds);
    } else if (rounds != roundsLeft_.end()) {
        auto* const window = static_cast<QWindow*>(watched);
        QTimer::singleShot(0, window, [window] { window->requestUpdate(); });
    }
    // No window nor widget draws any more: a frame drawn now would be awaited in its turn.
    return true;
}

void LastFramesAtQuit::Settle()
{
    QCoreApplication::instance()->installEventFilter(this);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->handle() != nullptr) {
            roundsLeft_.insert(window, Rounds);
            window->requestUpdate();
        }
    }
    // The main event loop has ended, the user's input with it; what the compositor sends still
    // comes in. The timer wakes the wait at the latest.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(LongestWait);
    while (!roundsLeft_.isEmpty() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    roundsLeft_.clear();
}

#endif
