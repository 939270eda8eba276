// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_menu.h"
#include "windows/meal_link_opening.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

// The final slash matters: the link is expected to be this text followed directly by "#repas=".
const QString Address = QStringLiteral("https://ecole.example/tavelo/");
const QString LinkEntry = QStringLiteral("Copier le lien du repas");
const QString CodeEntry = QStringLiteral("Montrer le code QR");

// The composed meal as its menu list and totals show it.
struct Shown {
    QString list;
    std::vector<QString> totals;
    bool armed;

    bool operator==(const Shown&) const = default;
};

// Used by GoogleTest to print a meal when a comparison fails; without it the message would show
// raw bytes.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << shown.list.toStdString() << " |";
    for (const QString& total : shown.totals)
        *out << ' ' << total.toStdString();
    *out << (shown.armed ? " SOUSTRAIRE" : "");
}

class MealLinkTest : public MealMenuFixture {
protected:
    // The environment outlives each test, so the address is removed. A message box left by a test
    // that stopped early is closed as well.
    void TearDown() override
    {
        qunsetenv("TAVELO_WEB_ADDRESS");
        // The leading :: is needed because the struct Shown of this namespace hides the function
        // template of the same name.
        if (QMessageBox* note = ::Shown<QMessageBox>())
            CloseAndForget(note);
        MealMenuFixture::TearDown();
    }

    Shown Meal() const { return {MenuListText(), Totals(), IsShown("LblMoins")}; }

    // The meal menu's entries that come between the copy and the help, opened on the window.
    QStringList EntriesAfterCopy()
    {
        RightClick(form, ui.CentreOf("Label4"));
        QMenu* menu = WaitForShown<QMenu>();
        // ASSERT cannot be used in a method that returns a value, so a missing menu gives a list
        // that matches no expected one.
        if (menu == nullptr)
            return {QStringLiteral("no menu")};
        QStringList entries;
        bool after = false;
        // The flag is set after the append, so the copy entry itself is left out: copy, link,
        // code, separator gives link and code. The first separator ends the loop, so the copy
        // entry must stand in the menu's first group.
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                break;
            if (after)
                entries << action->text();
            after = after || action->text() == QStringLiteral("Copier le repas");
        }
        // Closes the menu without choosing anything, and the wait keeps the next right click from
        // finding this one.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return ::Shown<QMenu>() == nullptr; }, 3000));
        return entries;
    }

    void Choose(const QString& entry)
    {
        RightClick(form, ui.CentreOf("Label4"));
        QMenu* menu = WaitForShown<QMenu>();
        ASSERT_NE(menu, nullptr);
        QAction* action = Entry(*menu, entry);
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }
};

TEST_F(MealLinkTest, TheLinkIsOfferedOnlyWhenThePagesAddressIsKnown)
{
    struct Case {
        const char* environment; // nullptr: not set
        QStringList entries;
    };
    // An address made only of spaces counts as none.
    const std::vector<Case> cases{
        {nullptr, {}},
        {"", {}},
        {"  ", {}},
        {"https://ecole.example/tavelo/", {LinkEntry, CodeEntry}},
    };
    for (const Case& c : cases) {
        // A null pointer cannot serve as the trace's text, so it gets a label.
        SCOPED_TRACE(c.environment == nullptr ? "unset" : c.environment);
        if (c.environment == nullptr)
            qunsetenv("TAVELO_WEB_ADDRESS");
        else
            qputenv("TAVELO_WEB_ADDRESS", c.environment);
        // The window was built before the variable was set, so the entries can match only if the
        // address is looked up after that, by the time the menu is shown.
        EXPECT_EQ(EntriesAfterCopy(), c.entries);
    }
}

TEST_F(MealLinkTest, TheCopiedLinkOpensTheSameMeal)
{
    qputenv("TAVELO_WEB_ADDRESS", Address.toUtf8());
    const Shown composed = Meal();
    // A known text in the clipboard, so that an entry which copied nothing cannot pass thanks to
    // an earlier link.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    Choose(LinkEntry);
    const QString link = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(link.startsWith(Address + QStringLiteral("#repas="))) << link.toStdString();

    ui.Click("Command3");
    ui.Click("Command1", 5);
    // The meal must really differ first, or the comparison after opening would prove nothing.
    ASSERT_NE(Meal(), composed);
    // Drops the address and the # sign, leaving the fragment from "repas=" on. The ASSERT above
    // guarantees that the link is long enough for sliced.
    OpenMealLink(form, link.sliced(Address.size() + 1));
    EXPECT_EQ(Meal(), composed);
    EXPECT_EQ(::Shown<QMessageBox>(), nullptr);
}

TEST_F(MealLinkTest, AFragmentThatIsNoMealLeavesTheMealAndSaysSo)
{
    const Shown composed = Meal();
    // Three fragments have the form of a meal and the last has not, yet all get the same message.
    for (const char* fragment : {"repas=2.AA", "repas=1.LQ", "repas=1.AB", "haut-de-page"}) {
        SCOPED_TRACE(fragment);
        OpenMealLink(form, QString::fromLatin1(fragment));
        EXPECT_EQ(Meal(), composed);
        QMessageBox* note = WaitForShown<QMessageBox>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(),
                  QStringLiteral("L'adresse de la page ne contient pas de repas que Tavelo sache "
                                 "lire : le repas n'a pas été changé."));
        CloseAndForget(note);
    }
    // With no fragment there is nothing to refuse, so the meal stays and no message appears.
    OpenMealLink(form, QString());
    EXPECT_EQ(Meal(), composed);
    EXPECT_EQ(::Shown<QMessageBox>(), nullptr);
}

} // namespace
