// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_menu.h"
#include "windows/help_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The help, asked for from the menu window with F1 or the meal's menu.
class HelpWindowTest : public MealMenuFixture {};

TEST_F(HelpWindowTest, F1OpensTheHelpWhichEscapeOrItsButtonCloses)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Fermer");
        ui.Key(Qt::Key_F1);
        HelpWindow* help = WaitForShown<HelpWindow>();
        ASSERT_NE(help, nullptr);
        const QString text = help->findChild<QLabel*>()->text();
        for (const char* part :
             {"aliment", "SOUSTRAIRE", "second clic", "Remise à zéro", "« En g. »", "« En KJ »",
              "part conseillée", "Equivalences", "Ctrl+P", "Ctrl+S", "Ctrl+C", "F1", "clic droit"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        QPointer<HelpWindow> watched(help);
        if (byEscape)
            QTest::keyClick(help, Qt::Key_Escape);
        else
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Fermer")),
                              Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
        // No window manager here: the program itself gives the menu window the keyboard back.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The menu window is as it was.
    EXPECT_EQ(Totals(), Localised({"356.48", "1490.09", "9.588", "12.342", "55.33"}));
}

TEST_F(HelpWindowTest, AskedForAgainTheOpenHelpComesToTheFront)
{
    ui.Key(Qt::Key_F1);
    HelpWindow* help = WaitForShown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    // The pupil goes back to the menu window, which hides the help, and asks for it again.
    ShowAndActivate(form);
    const std::vector<std::pair<const char*, std::function<void()>>> askings = {
        {"F1",
         [this] {
             ui.Key(Qt::Key_F1);
         }},
        {"Aide",
         [this] {
             RightClick(form, ui.CentreOf("Label4"));
             QMenu* menu = WaitForShown<QMenu>();
             ASSERT_NE(menu, nullptr);
             QAction* entry = Entry(*menu, QStringLiteral("Aide"));
             ASSERT_NE(entry, nullptr);
             QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                               menu->actionGeometry(entry).center());
         }},
    };
    for (const auto& [what, ask] : askings) {
        SCOPED_TRACE(what);
        ask();
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_EQ(Shown<HelpWindow>(), help);
        EXPECT_EQ(form.findChildren<HelpWindow*>().size(), 1);
        ShowAndActivate(form);
    }
    CloseAndForget(help);
}

} // namespace
