// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <functional>

// Handles events until ready() holds, or for at most five seconds.
inline bool WaitUntil(const std::function<bool()>& ready)
{
    const QDeadlineTimer deadline(5000);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The window states a window went through, as Qt was told of them by the compositor.
class StatesSeen : public QObject {
public:
    explicit StatesSeen(QWidget& window)
        : window_(window)
    {
        window.installEventFilter(this);
    }

    bool Went(Qt::WindowState state) const { return seen_ & state; }
    QSize Largest() const { return largest_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            seen_ |= window_.windowState();
        if (event->type() == QEvent::Resize)
            largest_ = largest_.expandedTo(window_.size());
        return false;
    }

private:
    QWidget& window_;
    Qt::WindowStates seen_;
    QSize largest_;
};
