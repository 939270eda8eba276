// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/menu_list.h"
#include "windows/form1_fixture.h"
#include "windows/form2_opener.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Checks what a screen reader is told about both windows against what they show. Tests click
// through the form, fetch a control's accessible interface with Accessible, and compare its role,
// name and description with fixed texts. ExpectEveryControlTellsWhatItShows then sweeps a window's
// direct children, using VisibleText to choose the controls that show text. Accessible records a
// failure but still returns null, so callers must check the pointer before using it.
QAccessibleInterface* Accessible(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr) << widget->objectName().toStdString();
    return iface;
}

// What a sighted pupil reads on a control; false for a control that shows no text.
bool VisibleText(const QWidget* widget, QString* text)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        *text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        *text = label->text();
    else if (const auto* list = qobject_cast<const MenuList*>(widget))
        *text = list->Text();
    else
        return false;
    // The text is written only when the result is true; otherwise the caller's string is left as
    // it was.
    return true;
}

// Every control that shows a text gives a screen reader that text as its name and its tooltip as
// its description.
void ExpectEveryControlTellsWhatItShows(const QWidget& form)
{
    bool anyText = false;
    // Only direct children are visited: a widget nested inside a control is not checked on its
    // own.
    for (QWidget* widget : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString text;
        if (!VisibleText(widget, &text))
            continue;
        QAccessibleInterface* iface = Accessible(widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), text) << widget->objectName().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Description), widget->toolTip())
            << widget->objectName().toStdString();
        // Without this flag, a window with no text to check would pass the loop unnoticed. Empty
        // texts are compared too but do not count.
        anyText = anyText || !text.isEmpty();
    }
    EXPECT_TRUE(anyText);
}

using AccessibilityTest = Form1Test;

TEST_F(AccessibilityTest, TheMenuListReadsAsItsText)
{
    // Fetched once and read again after each change, so the name must follow the list's current
    // text rather than the text at the time of the query.
    QAccessibleInterface* list = Accessible(ui.Control("Label4"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::StaticText);
    EXPECT_EQ(list->text(QAccessible::Name), QString());
    EXPECT_EQ(list->text(QAccessible::Description), QStringLiteral("Menu"));
    ui.Click("Command1", 0);
    ui.Click("Command1", 44);
    // The name is the whole text, including the line break after the last food.
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("hamburger\nBière\n"));
    ui.Click("Command3");
    EXPECT_EQ(list->text(QAccessible::Name), QString());
}

TEST_F(AccessibilityTest, ButtonsAndValuesReadAsShownWithTheirTooltips)
{
    struct Told {
        const char* name;
        // -1 stands for a control found by its name alone, without an index.
        int index;
        QAccessible::Role role;
        QString text;
        QString description;
    };
    // These two clicks determine the values below: 253.98 + 102.5 = 356.48 kcal and 29.58 + 25.75
    // = 55.33 g of carbohydrates. By mass that is 55.33 / 77.26 = 71.6 %, shown as 71.
    ui.Click("Command1", 0);
    ui.Click("Command1", 37);
    const Told told[] = {
        {"Command1", 0, QAccessible::Button, "hamburger",
         "Cliquer pour ajouter cet aliment à la liste"},
        {"Command4", -1, QAccessible::Button, "Equivalences", ""},
        {"BtnMoins", -1, QAccessible::Button, "SOUSTRAIRE",
         "Cliquer ici puis sur la touche de l'aliment à enlever de la liste"},
        {"LblKCal", -1, QAccessible::StaticText, ::Localised("356.48"), "Total énergétique"},
        {"LblGlu", -1, QAccessible::StaticText, ::Localised("55.33"), "1g. de glucide <=> 17 KJ"},
        {"Label1", -1, QAccessible::StaticText, "Coca Cola petit", "Information pour un aliment"},
        {"pcGlu", 0, QAccessible::StaticText, "71", "Conseillé: 57 %"},
    };
    for (const Told& t : told) {
        QAccessibleInterface* iface = Accessible(ui.Control(t.name, t.index));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), t.role) << t.name << t.index;
        EXPECT_EQ(iface->text(QAccessible::Name), t.text) << t.name << t.index;
        EXPECT_EQ(iface->text(QAccessible::Description), t.description) << t.name << t.index;
    }
    // The table pins exact texts for a few controls; the sweep covers the others, but only against
    // their own text and tooltip.
    ExpectEveryControlTellsWhatItShows(form);
}

TEST_F(AccessibilityTest, TheEquivalentsWindowReadsAsShown)
{
    ui.Click("Command1", 6);
    // The first function opens the window and the second works in it, ending with the click on
    // BtnQuit, so that the window can be expected closed and gone afterwards.
    const Opened opened =
        OpenAndDrive([this] { ui.Click("Command4"); },
                     [](Form2& equivalents) {
                         QAccessibleInterface* sleep =
                             Accessible(FindControl<QWidget>(&equivalents, "Hdormir"));
                         ASSERT_NE(sleep, nullptr);
                         EXPECT_EQ(sleep->text(QAccessible::Name), QStringLiteral("11"));
                         ExpectEveryControlTellsWhatItShows(equivalents);
                         FormDriver(equivalents).Click("BtnQuit");
                     });
    ExpectClosedAndGone(opened);
}

} // namespace
