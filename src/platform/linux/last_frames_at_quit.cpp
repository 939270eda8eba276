// SPDX-License-Identifier: GPL-3.0-or-later
#include "last_frames_at_quit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// A compositor that draws nothing (its output off) answers no frame: the program still ends.
constexpr int LongestWait = 2000; // milliseconds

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
    if (event->type() != QEvent::UpdateRequest || !waiting_.remove(watched))
        return QObject::eventFilter(watched, event);
    watched->removeEventFilter(this);
    // Kept from the window, which would draw once more and ask for a frame again.
    return true;
}

void LastFramesAtQuit::Settle()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->handle() != nullptr) {
            waiting_.insert(window);
            window->installEventFilter(this);
            window->requestUpdate();
        }
    }
    // The main event loop has ended, the user's input with it; what the compositor sends still
    // comes in. The timer wakes the wait at the latest.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(LongestWait);
    while (!waiting_.isEmpty() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    for (QObject* window : std::as_const(waiting_))
        window->removeEventFilter(this);
    waiting_.clear();
}
