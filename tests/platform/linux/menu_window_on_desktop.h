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

    QString meal() const { return FindControl<MenuList>(&form, "Label4")->text(); }

    void compose()
    {
        ui.click("Command1", 0);
        ui.click("Command1", 37);
        ASSERT_EQ(meal(), QStringLiteral("hamburger\nCoca Cola petit\n"));
        ASSERT_EQ(ui.text("LblKCal"), Localised("356.48"));
    }

    void expectMealKept() const
    {
        EXPECT_EQ(meal(), QStringLiteral("hamburger\nCoca Cola petit\n"));
        EXPECT_EQ(ui.text("LblKCal"), Localised("356.48"));
        EXPECT_EQ(ui.text("LblGlu"), Localised("55.33"));
    }

    // The window still takes clicks: one more hamburger.
    void expectStillAdding() const
    {
        ui.click("Command1", 0);
        EXPECT_EQ(ui.text("LblKCal"), Localised("610.46"));
    }

    Form1 form;
    FormDriver ui;
};
