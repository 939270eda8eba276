// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The visible top-level window of type W, or nullptr: dialogs and menus are windows of their own.
template <class W> W* Shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(widget); window != nullptr && window->isVisible())
            return window;
    return nullptr;
}

template <class W> W* WaitForShown()
{
    W* window = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (window = Shown<W>()) != nullptr; }, 3000));
    return window;
}

// Closes a window and lets it go, as its WA_DeleteOnClose asks.
inline void CloseAndForget(QWidget* window)
{
    QPointer<QWidget> watched(window);
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
}
