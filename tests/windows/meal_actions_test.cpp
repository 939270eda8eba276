// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents_folder.h"
#include "form2_opener.h"
#include "meal_menu.h"
#include "table_parsing.h"
#include "top_windows.h"
#include "windows/help_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The menu's entries as "text|shortcut", a separator as "-".
QStringList Entries(const QMenu& menu)
{
    // toString() gives the portable form of the shortcut, so the text is "Ctrl+Shift+S" whatever
    // the system's language. An entry with no shortcut keeps its bar with nothing after it, as in
    // "À propos de Tavelo|".
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + QLatin1Char('|') + action->shortcut().toString());
    return entries;
}

// Compared as a whole list, so the order, the separators and the "…" in the texts count as much as
// the entries themselves.
const QStringList MenuEntries = {
    QStringLiteral("Imprimer le repas…|Ctrl+P"),
    QStringLiteral("Enregistrer le repas en PDF…|Ctrl+S"),
    QStringLiteral("Ouvrir un repas…|Ctrl+O"),
    QStringLiteral("Enregistrer le repas…|Ctrl+Shift+S"),
    QStringLiteral("Copier le repas|Ctrl+C"),
    QStringLiteral("-"),
    QStringLiteral("Aide|F1"),
    QStringLiteral("À propos de Tavelo|"),
    QStringLiteral("-"),
    QStringLiteral("Plein écran|F11"),
    QStringLiteral("Taille normale|Ctrl+0"),
};

// The tests here rely on the meal the fixture leaves: a hamburger, two "Coca Cola petit" and one
// of these subtracted, 356.48 kcal in all. One that needs another meal changes it first.
class MealActionsTest : public MealMenuFixture {
protected:
    // Puts something else on the clipboard, to see whether a copy replaces it.
    static void FillClipboard() { QGuiApplication::clipboard()->setText(QStringLiteral("avant")); }
};

TEST_F(MealActionsTest, ARightClickAnywhereOrShiftF10OpensTheMenuAndClicksNothing)
{
    ui.Click("Command3"); // from an empty meal, to see that no food comes in
    // Leaving keyboard out of an entry keeps it null, which makes the loop right-click at where
    // instead of pressing Shift+F10.
    struct Place {
        const char* what;
        QPoint where;
        // Shift+F10 with the keyboard on that control, whose middle is where; else a right-click
        QWidget* keyboard = nullptr;
    };
    const std::vector<Place> places = {
        {"a food", ui.CentreOf("Command1", 0)},
        {"SOUSTRAIRE", ui.CentreOf("BtnMoins")},
        {"Quitter Tavelo", ui.CentreOf("Command2")},
        {"the menu list", ui.CentreOf("Label4")},
        {"a total", ui.CentreOf("LblKCal")},
        {"a bar", ui.CentreOf("cadre", 0)},
        {"the bare window", QPoint(5, form.height() - 5)},
        {"Shift+F10 on a food", ui.CentreOf("Command1", 37), ui.Control("Command1", 37)},
        {"Shift+F10 on SOUSTRAIRE", ui.CentreOf("BtnMoins"), ui.Control("BtnMoins")},
        {"Shift+F10 on Quitter Tavelo", ui.CentreOf("Command2"), ui.Control("Command2")},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        if (place.keyboard != nullptr) {
            // The focus has to move before the key goes out, since the menu is expected at the
            // control that has the keyboard.
            place.keyboard->setFocus();
            ui.Key(Qt::Key_F10, Qt::ShiftModifier);
        } else {
            RightClick(form, place.where);
        }
        QMenu* menu = WaitForShown<QMenu>();
        // Fatal, because the lines below dereference the menu.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entries(*menu), MenuEntries);
        // It opens where the pointer is, or at the control with the keyboard, unless it would
        // leave the screen there.
        const QPoint pointer = form.mapToGlobal(place.where);
        // The menu's whole rectangle is tried with its corner at the pointer. On a screen 800
        // wide, a menu 200 wide asked for at x = 700 would reach 899, so it has to open elsewhere
        // and need only cover the pointer. Where it fits, its corner may be 2 pixels off, across
        // and down added together.
        if (form.screen()->geometry().contains(QRect(pointer, menu->size())))
            EXPECT_LE((menu->geometry().topLeft() - pointer).manhattanLength(), 2);
        else
            EXPECT_TRUE(menu->geometry().adjusted(-2, -2, 2, 2).contains(pointer));
        QTest::keyClick(menu, Qt::Key_Escape);
        // The menu must be gone before the next round, or WaitForShown could return this one in
        // place of the one just asked for.
        EXPECT_TRUE(QTest::qWaitFor([] { return Shown<QMenu>() == nullptr; }, 3000));
    }
    // F10 itself, and with other modifiers, is not the menu's key.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ControlModifier | Qt::ShiftModifier,
          Qt::AltModifier | Qt::ShiftModifier}) {
        ui.Key(Qt::Key_F10, modifiers);
        EXPECT_EQ(Shown<QMenu>(), nullptr) << modifiers.toInt();
    }
    // The meal was emptied at the start, so a press that also reached the control beneath would
    // show here, as a food in the list, a total other than zero or LblMoins on view.
    EXPECT_EQ(MenuListText(), QString());
    EXPECT_EQ(Totals(), Zeros());
    EXPECT_FALSE(IsShown("LblMoins"));
    // And the left button, Space and Enter still work as before.
    ui.Click("Command1", 0);
    // Space and Enter each add the focused food once, which gives the two "Coca Cola petit" after
    // the hamburger of the mouse click.
    form.findChild<QWidget*>(QStringLiteral("Command1(37)"))->setFocus();
    ui.Key(Qt::Key_Space);
    ui.Key(Qt::Key_Return);
    EXPECT_EQ(MenuListText(), QStringLiteral("hamburger\nCoca Cola petit\nCoca Cola petit\n"));
}

TEST_F(MealActionsTest, CopyPutsTheMealOnTheClipboardAsTextAndHtml)
{
    // With "avant" there first, the table found later can only come from this copy.
    FillClipboard();
    RightClick(form, ui.CentreOf("Label4"));
    QMenu* menu = WaitForShown<QMenu>();
    ASSERT_NE(menu, nullptr);
    QAction* copy = Entry(*menu, QStringLiteral("Copier le repas"));
    ASSERT_NE(copy, nullptr);
    // The click lands on the entry's own place in the menu, so the entry is reached as a user
    // reaches it, not by calling trigger().
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The subtracted food is a row of its own with negative values, and the total counts it:
    // 253.98 + 102.5 + 102.5 - 102.5 = 356.48 kcal. The total has no portion, so that cell is
    // empty.
    const Table expected = {
        {"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"},
        {"hamburger", "102 g", ::Localised("253.98"), ::Localised("9.588"), ::Localised("12.342"),
         ::Localised("29.58")},
        {"Coca Cola petit", "25 cl", ::Localised("102.5"), "0", "0", ::Localised("25.75")},
        {"Coca Cola petit", "25 cl", ::Localised("102.5"), "0", "0", ::Localised("25.75")},
        {"MOINS: Coca Cola petit", "25 cl", ::Localised("-102.5"), "0", "0", ::Localised("-25.75")},
        {"Total", "", ::Localised("356.48"), ::Localised("9.588"), ::Localised("12.342"),
         ::Localised("55.33")},
    };
    EXPECT_EQ(ParsePlainTable(data->text()), expected);
    ASSERT_TRUE(data->hasHtml());
    Table html = ParseHtmlTable(data->html());
    // One leading "#" is taken off each cell that has it, so that the HTML table can be held
    // against the same expected rows as the plain text.
    for (QStringList& row : html)
        for (QString& cell : row)
            cell.remove(QRegularExpression(QStringLiteral("^#")));
    EXPECT_EQ(html, expected);
}

TEST_F(MealActionsTest, CtrlCCopiesTheMealAsItIsNow)
{
    FillClipboard();
    ui.Click("Command1", 44);
    ui.Key(Qt::Key_C, Qt::ControlModifier);
    const Table copied = ParsePlainTable(QGuiApplication::clipboard()->text());
    // The heading, the fixture's four rows, the food just added and the total make seven. The size
    // is checked first because rows 5 and 6 are indexed next.
    ASSERT_EQ(copied.size(), 7U);
    EXPECT_EQ(copied[5].front(), QStringLiteral("Bière"));
    EXPECT_EQ(copied[6][2], ui.Text("LblKCal"));
}

TEST_F(MealActionsTest, ShortcutsDoNothingWhileTheEquivalentsWindowIsOpen)
{
    FillClipboard();
    QStringList inside;
    // The second function runs while the equivalents window is open, and has to close it before it
    // ends.
    const Opened opened =
        OpenAndDrive([this] { ui.Click("Command4"); },
                     [&](Form2& equivalents) {
                         for (const auto& [key, modifiers] :
                              std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                                  {Qt::Key_C, Qt::ControlModifier},
                                  {Qt::Key_F1, Qt::NoModifier},
                                  {Qt::Key_S, Qt::ControlModifier},
                                  {Qt::Key_P, Qt::ControlModifier}}) {
                             // Each key goes to both windows, the menu window behind and the
                             // equivalents window in front, as neither may act on it.
                             ui.Key(key, modifiers);
                             QTest::keyClick(equivalents.windowHandle(), key, modifiers);
                         }
                         RightClick(form, ui.CentreOf("Label4"));
                         // Something that should not appear cannot be waited for, so whatever
                         // might still open gets 50 ms to do so.
                         QTest::qWait(50);
                         if (Shown<HelpWindow>() != nullptr)
                             inside << QStringLiteral("help");
                         if (Shown<QFileDialog>() != nullptr)
                             inside << QStringLiteral("file dialog");
                         if (Shown<QPrintDialog>() != nullptr)
                             inside << QStringLiteral("print dialog");
                         if (Shown<QMenu>() != nullptr)
                             inside << QStringLiteral("menu");
                         equivalents.close();
                     });
    ExpectClosedAndGone(opened);
    EXPECT_EQ(inside, QStringList());
    // Ctrl+C opens no window, so only the untouched clipboard shows that it did nothing.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
}

TEST_F(MealActionsTest, TheEquivalentsWindowHasTheMenuForTheSameMeal)
{
    FillClipboard();
    QStringList entries;
    QStringList keyed;        // the menu Shift+F10 opened
    // Stays at -1 if no menu comes, a value no distance can have, which the check for at least 0
    // then catches.
    int keyedFromButton = -1; // how far from the middle of its focused button
    QString copied;
    const Opened opened = OpenAndDrive(
        [this] { ui.Click("Command4"); },
        [&](Form2& equivalents) {
            RightClick(equivalents, FormDriver(equivalents).CentreOf("Hdormir"));
            // A plain test and not ASSERT, which would leave this function before BtnQuit is
            // clicked and the window closed. Without a menu, entries stays empty and fails the
            // comparison further down.
            if (QMenu* menu = WaitForShown<QMenu>()) {
                entries = Entries(*menu);
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([] { return Shown<QMenu>() == nullptr; }, 3000));
            }
            FormDriver(equivalents).Key(Qt::Key_F10, Qt::ShiftModifier);
            if (QMenu* menu = WaitForShown<QMenu>()) {
                keyed = Entries(*menu);
                const QPoint button =
                    equivalents.mapToGlobal(FormDriver(equivalents).CentreOf("BtnQuit"));
                keyedFromButton = (menu->geometry().topLeft() - button).manhattanLength();
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([] { return Shown<QMenu>() == nullptr; }, 3000));
            }
            RightClick(equivalents, FormDriver(equivalents).CentreOf("Label1"));
            if (QMenu* menu = WaitForShown<QMenu>()) {
                QAction* copy = Entry(*menu, QStringLiteral("Copier le repas"));
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(copy).center());
            }
            copied = QGuiApplication::clipboard()->text();
            FormDriver(equivalents).Click("BtnQuit");
        });
    ExpectClosedAndGone(opened);
    // The same entries, without shortcuts: the keys do nothing while this window is open.
    EXPECT_EQ(
        entries,
        (QStringList{QStringLiteral("Imprimer le repas…|"),
                     QStringLiteral("Enregistrer le repas en PDF…|"),
                     QStringLiteral("Ouvrir un repas…|"), QStringLiteral("Enregistrer le repas…|"),
                     QStringLiteral("Copier le repas|"), QStringLiteral("-"),
                     QStringLiteral("Aide|"), QStringLiteral("À propos de Tavelo|")}));
    EXPECT_EQ(keyed, entries);
    // "RETOUR au MENU" has the keyboard as the window opens.
    EXPECT_GE(keyedFromButton, 0);
    EXPECT_LE(keyedFromButton, 2);
    const Table table = ParsePlainTable(copied);
    // The heading, four foods and the total make six rows, so row 4 is the subtracted food and row
    // 5 the total.
    ASSERT_EQ(table.size(), 6U);
    EXPECT_EQ(table[4].front(), QStringLiteral("MOINS: Coca Cola petit"));
    EXPECT_EQ(table[5][2], ::Localised("356.48"));
}

} // namespace
