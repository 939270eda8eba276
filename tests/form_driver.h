// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form_builder.h"
#include "core/number_text.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Drives a window the way a user does: every event goes through the window, so Qt finds the
// control under the pointer, the focus widget and the modal state itself.
class FormDriver {
public:
    explicit FormDriver(QWidget& form)
        : form_(form)
    {
    }

    QWidget* Control(const char* name, int index = -1) const
    {
        return FindControl<QWidget>(&form_, name, index);
    }

    QPoint CentreOf(const char* name, int index = -1) const
    {
        return Control(name, index)->geometry().center();
    }

    void Click(const char* name, int index = -1) const { ClickAt(CentreOf(name, index)); }

    void ClickAt(QPoint where) const
    {
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
    }

    // Qt drops a movement to where the pointer already is, so each move first steps aside by
    // one pixel, inside the same control.
    void MoveTo(QPoint where) const
    {
        QTest::mouseMove(form_.windowHandle(), where + QPoint(1, 0));
        QTest::mouseMove(form_.windowHandle(), where);
    }

    void MoveOver(const char* name, int index = -1) const { MoveTo(CentreOf(name, index)); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(form_.windowHandle(), key, modifiers);
    }

    QString Text(const char* name, int index = -1) const
    {
        return qobject_cast<QLabel*>(Control(name, index))->text();
    }

    QWidget& Form() const { return form_; }

private:
    QWidget& form_;
};

// Shows a window and waits until it is exposed and active, so that keys reach its focus widget.
inline void ShowAndActivate(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A text written with a point, in the separator of the process's locale.
inline QString Localised(const char* withPoint)
{
    QString text = QString::fromUtf8(withPoint);
    text.replace(QLatin1Char('.'), DecimalSeparator(QLocale::system()));
    return text;
}
