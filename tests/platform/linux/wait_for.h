// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

// Waits, letting events in, until ready holds or milliseconds have passed; tells which. What the
// real program, the window manager and the X server do arrives in their own time.
inline bool WaitFor(const std::function<bool()>& ready, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
