// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/menu_list.h"
#include "form_driver.h"
#include "gui_printers.h"
#include "windows/form1.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// A fresh menu window, shown and active, in the locale of the test process.
class Form1Test : public ::testing::Test {
protected:
    Form1Test()
        : form(DecimalSeparator(QLocale::system()))
        , ui(form)
    {
    }

    void SetUp() override { ShowAndActivate(form); }

    // Label4 is a MenuList, so its text is read from that class and not through the driver.
    QString MenuListText() const { return FindControl<MenuList>(&form, "Label4")->Text(); }

    // Asks for the control's own hidden flag, which does not depend on whether the window itself
    // is on screen.
    bool IsShown(const char* name) const { return !ui.Control(name)->isHidden(); }

    // The five totals, kcal first.
    std::vector<QString> Totals() const
    {
        return {ui.Text("LblKCal"), ui.Text("LblKJ"), ui.Text("LblLip"), ui.Text("LblProt"),
                ui.Text("LblGlu")};
    }

    QColor Pixel(QPoint where) { return form.grab().toImage().pixelColor(where); }

    // The order matters: members are built in declaration order, and ui is constructed on form.
    Form1 form;
    FormDriver ui;
};

// A meal without foods reads plain "0" everywhere, so there is no separator to localise.
inline std::vector<QString> Zeros()
{
    return {"0", "0", "0", "0", "0"};
}

inline std::vector<QString> Localised(std::initializer_list<const char*> texts)
{
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(::Localised(text));
    // Same order as given, so the result compares directly with Totals().
    return result;
}
