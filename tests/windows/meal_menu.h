// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal_fixture.h"
#include "top_windows.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

// The meal's menu, opened with a right click over a window.
inline void RightClick(QWidget& window, QPoint where)
{
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, where);
}

// The menu's entry of that text, a failure when it has none.
inline QAction* Entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

// The composed meal's menu window, with no menu left open after each test.
class MealMenuFixture : public MealFixture {
protected:
    // "À propos de Tavelo", clicked in the meal's menu: the box it opens.
    QMessageBox* OpenAbout()
    {
        RightClick(form, ui.CentreOf("Command1", 10));
        QMenu* menu = WaitForShown<QMenu>();
        if (menu == nullptr)
            return nullptr;
        QAction* about = Entry(*menu, QStringLiteral("À propos de Tavelo"));
        if (about == nullptr)
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(about).center());
        return WaitForShown<QMessageBox>();
    }

    void TearDown() override
    {
        if (QMenu* menu = Shown<QMenu>())
            menu->close();
    }
};
