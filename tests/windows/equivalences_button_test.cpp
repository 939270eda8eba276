// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"
#include "form2_opener.h"

namespace {

// Whatever a test needs from Form2 it copies out inside the drive callback, because the window
// must be destroyed by the time OpenAndDrive returns.
class EquivalencesButtonTest : public Form1Test {
protected:
    // Opens the equivalents window with the "Equivalences" button and drives it.
    Opened OpenAndDrive(const std::function<void(Form2&)>& drive)
    {
        // The :: is needed: this member hides the free function of the same name, which takes the
        // opening action first.
        return ::OpenAndDrive([this] { ui.Click("Command4"); }, drive);
    }

    // Eleven texts in a fixed order: the two totals, four H and M pairs, then monter. The expected
    // lists below depend on it.
    static std::vector<QString> Shown(const Form2& form)
    {
        // The driver is built on a non-const form; here it only reads texts.
        const FormDriver window(const_cast<Form2&>(form));
        std::vector<QString> texts{window.Text("LblKCal"), window.Text("LblKJ")};
        for (const char* field : {"Hdormir", "Mdormir", "Hmarche", "Mmarche", "Hvelo", "Mvelo",
                                  "Hequipe", "Mequipe", "monter"})
            texts.push_back(window.Text(field));
        return texts;
    }
};

TEST_F(EquivalencesButtonTest, AnEmptyMealIsZeroEverywhere)
{
    std::vector<QString> shown;
    const Opened opened = OpenAndDrive([&](Form2& form) {
        shown = Shown(form);
        FormDriver(form).Click("BtnQuit");
    });
    ExpectClosedAndGone(opened);
    EXPECT_EQ(shown, std::vector<QString>(11, QStringLiteral("0")));
}

TEST_F(EquivalencesButtonTest, ShowsTheMealsTotalsAsTheMenuWritesThem)
{
    ui.Click("Command1", 6);
    ui.Click("Command1", 9); // 1091.75 kcal, 4563.52 kJ
    std::vector<QString> shown;
    const Opened opened = OpenAndDrive([&](Form2& form) {
        shown = Shown(form);
        // Closes through the window handle and not with BtnQuit, so that this way out is covered
        // too.
        form.windowHandle()->close();
    });
    ExpectClosedAndGone(opened);
    const std::vector<QString> expected = {::Localised("1091.75"),
                                           ::Localised("4563.52"),
                                           "22",
                                           "49",
                                           "9",
                                           "30",
                                           "1",
                                           "31",
                                           "1",
                                           "31",
                                           "304"};
    EXPECT_EQ(shown, expected);
}

TEST_F(EquivalencesButtonTest, TheMenuWindowWaitsWhileItIsOpen)
{
    ui.Click("Command1", 0);
    const std::vector<QString> before = Totals();
    std::vector<QString> whileOpen;
    const Opened opened = OpenAndDrive([&](Form2& form) {
        // These clicks are aimed at the menu window while the modal one is open. They must be
        // dropped, not queued, so the totals are compared now and again after closing.
        ui.Click("Command1", 0);
        ui.Click("Command3");
        ui.Click("Command2"); // not even the quit button
        whileOpen = Totals();
        FormDriver(form).Click("BtnQuit");
    });
    ExpectClosedAndGone(opened);
    EXPECT_EQ(whileOpen, before);
    EXPECT_EQ(Totals(), before);
    EXPECT_EQ(MenuListText(), QStringLiteral("hamburger\n"));

    ui.Click("Command1", 0); // back in the menu window, clicks count again
    // Two hamburgers make 507.96 kcal, which times 4.18 gives 2123.27; adding the rounded 1061.64
    // twice would give 2123.28.
    EXPECT_EQ(ui.Text("LblKJ"), ::Localised("2123.27"));
}

TEST_F(EquivalencesButtonTest, ReopeningShowsTheNewMeal)
{
    // The meal grows between the rounds, from 141 to 282 kcal, so a window that kept its first
    // figures would show 589.38 the second time, not 1178.76.
    for (const bool byButton : {true, false}) {
        ui.Click("Command1", 44);
        const QString kj = ui.Text("LblKJ");
        QString shownKj;
        const Opened opened = OpenAndDrive([&](Form2& form) {
            shownKj = FormDriver(form).Text("LblKJ");
            if (byButton)
                FormDriver(form).Click("BtnQuit");
            else
                form.windowHandle()->close();
        });
        ExpectClosedAndGone(opened);
        EXPECT_EQ(shownKj, kj) << byButton;
    }
    EXPECT_EQ(ui.Text("LblKJ"), ::Localised("1178.76"));
}

} // namespace
