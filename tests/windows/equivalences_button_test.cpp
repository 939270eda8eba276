// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"
#include "form2_opener.h"

namespace {

class EquivalencesButtonTest : public Form1Test {
protected:
    // Opens the equivalents window with the "Equivalences" button and drives it.
    Opened openAndDrive(const std::function<void(Form2&)>& drive)
    {
        return OpenAndDrive([this] { ui.click("Command4"); }, drive);
    }

    static std::vector<QString> Shown(const Form2& form)
    {
        const FormDriver window(const_cast<Form2&>(form));
        std::vector<QString> texts{window.text("LblKCal"), window.text("LblKJ")};
        for (const char* field : {"Hdormir", "Mdormir", "Hmarche", "Mmarche", "Hvelo", "Mvelo",
                                  "Hequipe", "Mequipe", "monter"})
            texts.push_back(window.text(field));
        return texts;
    }
};

TEST_F(EquivalencesButtonTest, AnEmptyMealIsZeroEverywhere)
{
    std::vector<QString> shown;
    const Opened opened = openAndDrive([&](Form2& form) {
        shown = Shown(form);
        FormDriver(form).click("BtnQuit");
    });
    ExpectClosedAndGone(opened);
    EXPECT_EQ(shown, std::vector<QString>(11, QStringLiteral("0")));
}

TEST_F(EquivalencesButtonTest, ShowsTheMealsTotalsAsTheMenuWritesThem)
{
    ui.click("Command1", 6);
    ui.click("Command1", 9); // 1091.75 kcal, 4563.52 kJ
    std::vector<QString> shown;
    const Opened opened = openAndDrive([&](Form2& form) {
        shown = Shown(form);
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
    ui.click("Command1", 0);
    const std::vector<QString> before = totals();
    std::vector<QString> whileOpen;
    const Opened opened = openAndDrive([&](Form2& form) {
        ui.click("Command1", 0);
        ui.click("Command3");
        ui.click("Command2"); // not even the quit button
        whileOpen = totals();
        FormDriver(form).click("BtnQuit");
    });
    ExpectClosedAndGone(opened);
    EXPECT_EQ(whileOpen, before);
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(menuList(), QStringLiteral("hamburger\n"));

    ui.click("Command1", 0); // back in the menu window, clicks count again
    EXPECT_EQ(ui.text("LblKJ"), ::Localised("2123.27"));
}

TEST_F(EquivalencesButtonTest, ReopeningShowsTheNewMeal)
{
    for (const bool byButton : {true, false}) {
        ui.click("Command1", 44);
        const QString kj = ui.text("LblKJ");
        QString shownKj;
        const Opened opened = openAndDrive([&](Form2& form) {
            shownKj = FormDriver(form).text("LblKJ");
            if (byButton)
                FormDriver(form).click("BtnQuit");
            else
                form.windowHandle()->close();
        });
        ExpectClosedAndGone(opened);
        EXPECT_EQ(shownKj, kj) << byButton;
    }
    EXPECT_EQ(ui.text("LblKJ"), ::Localised("1178.76"));
}

} // namespace
