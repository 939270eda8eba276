// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/menu_list.h"
#include "form_driver.h"
#include "gui_printers.h"
#include "windows/form1.h"

#include <QSize>

#include <gtest/gtest.h>

// The menu window on a real desktop with a meal of two foods, so that a lost meal shows; each
// desktop's fixture shows it in its own way.
class MenuWindowOnDesktop : public ::testing::Test {
protected:
    static inline const QSize MenuWindowSize{738, 565};

    MenuWindowOnDesktop()
        : form(DecimalSeparator(QLocale::system()))
        , ui(form)
    {
    }

    QString MenuListText() const { return FindControl<MenuList>(&form, "Label4")->Text(); }

    void Compose()
    {
        ui.Click("Command1", 0);
        ui.Click("Command1", 37);
        ASSERT_EQ(MenuListText(), QStringLiteral("hamburger\nCoca Cola petit\n"));
        ASSERT_EQ(ui.Text("LblKCal"), Localised("356.48"));
    }

    void ExpectMealKept() const
    {
        EXPECT_EQ(MenuListText(), QStringLiteral("hamburger\nCoca Cola petit\n"));
        EXPECT_EQ(ui.Text("LblKCal"), Localised("356.48"));
        EXPECT_EQ(ui.Text("LblGlu"), Localised("55.33"));
    }

    // The window still takes clicks: one more hamburger.
    void ExpectStillAdding() const
    {
        ui.Click("Command1", 0);
        EXPECT_EQ(ui.Text("LblKCal"), Localised("610.46"));
    }

    Form1 form;
    FormDriver ui;
};
