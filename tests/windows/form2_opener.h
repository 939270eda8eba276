// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/form2.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// Whether the window must also be active before it is driven: keys need it, a compositor without
// a seat never grants it.
enum class Readiness { ExposedAndActive, Exposed };

// The modal equivalents window once it is exposed and active, so that events reach it; nullptr
// until then. Asks for activation on the way.
inline Form2* ReadyModalForm2(Readiness readiness = Readiness::ExposedAndActive)
{
    auto* form = qobject_cast<Form2*>(QApplication::activeModalWidget());
    if (form == nullptr || form->windowHandle() == nullptr || !form->windowHandle()->isExposed())
        return nullptr;
    if (readiness == Readiness::ExposedAndActive && !form->isActiveWindow()) {
        form->activateWindow();
        return nullptr;
    }
    return form;
}

// What a run of Form2::Open saw.
struct Opened {
    bool shown = false;   // the window came up and the test drove it
    bool guarded = false; // the window did not close of itself: the guard closed it
    int topLevels = 0;    // Form2 windows alive once Open had returned
    QPointer<Form2> window;
};

// Runs open, which may show the window modally, and drives the window once it is up and active;
// open blocks until the window has closed. A guard hides a window still open after
// guardMilliseconds, and a window that never shows is seen as shown == false.
inline Opened OpenAndDrive(const std::function<void()>& open,
                           const std::function<void(Form2&)>& drive,
                           Readiness readiness = Readiness::ExposedAndActive,
                           int guardMilliseconds = 5000)
{
    Opened opened;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (opened.shown)
            return;
        Form2* form = ReadyModalForm2(readiness);
        if (form == nullptr)
            return;
        // It keeps ticking: on Windows, a modal loop asked to end by a handler that ran inside
        // QTest's own processEvents() only sees it at the next message.
        poll.setInterval(10);
        opened.shown = true;
        opened.window = form;
        drive(*form);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        opened.guarded = true;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<Form2*>(widget) != nullptr)
                widget->hide(); // ends the modal loop
        }
    });
    poll.start();
    guard.start(guardMilliseconds);
    open();
    for (QWidget* widget : QApplication::topLevelWidgets())
        opened.topLevels += qobject_cast<Form2*>(widget) != nullptr ? 1 : 0;
    return opened;
}

inline void ExpectClosedAndGone(const Opened& opened)
{
    EXPECT_TRUE(opened.shown);
    EXPECT_FALSE(opened.guarded) << "the window did not close";
    EXPECT_TRUE(opened.window.isNull()) << "the window outlived Open";
    EXPECT_EQ(opened.topLevels, 0);
}
