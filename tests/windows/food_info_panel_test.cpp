// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"

#include <QApplication>

namespace {

class FoodInfoPanelTest : public Form1Test {
protected:
    // The panel's three lines from the top: name, energy, kilojoules. An emptied panel equals
    // three null strings.
    std::vector<QString> Panel() const
    {
        return {ui.Text("Label1"), ui.Text("Label2"), ui.Text("Label3")};
    }

    // Only the kilojoules go through Localised. The kcal line is compared as written, with its
    // leading space and a point as separator whatever the locale.
    static std::vector<QString> Shows(const char* name, const char* energy, const char* kj)
    {
        return {QString::fromUtf8(name), QString::fromUtf8(energy),
                ::Localised(kj) + QStringLiteral(" kjoules")};
    }

    // In window coordinates: left of Label4, which starts at x 484, and above Command1(44), which
    // starts at y 417.
    static constexpr QPoint Bare{470, 300};
};

TEST_F(FoodInfoPanelTest, HoverShowsTheFood)
{
    // Kilojoules are kcal times 4.18, rounded to two decimals: 1170.56 kcal gives 4892.9408, shown
    // as 4892.94.
    const struct {
        int index;
        std::vector<QString> panel;
    } cases[] = {
        {0, Shows("hamburger", " 253.98 kcal pour la portion. (249 kcal/100g)", "1061.64")},
        {37, Shows("Coca Cola petit", " 102.5 kcal pour la portion. (41 kcal/100g)", "428.45")},
        {10, Shows("Bouchées poulet (x20)", " 1170.56 kcal pour la portion. (236 kcal/100g)",
                   "4892.94")},
        {44, Shows("Bière", " 141 kcal pour la portion. (47 kcal/100g)", "589.38")},
    };
    for (const auto& c : cases) {
        ui.MoveOver("Command1", c.index);
        EXPECT_EQ(Panel(), c.panel) << c.index;
    }
    EXPECT_TRUE(MenuListText().isEmpty()); // hovering adds nothing
    EXPECT_EQ(Totals(), Zeros());
}

TEST_F(FoodInfoPanelTest, ClickShowsTheSameAsHover)
{
    ui.MoveOver("Command1", 40);
    const std::vector<QString> hovered = Panel();
    ui.Click("Command1", 40);
    EXPECT_EQ(Panel(), hovered);
    EXPECT_EQ(Panel(),
              Shows("Coca Cola light petit", " 2.5 kcal pour la portion. (1 kcal/100g)", "10.45"));
}

TEST_F(FoodInfoPanelTest, KeyboardClickInSubtractModeShowsTheFood)
{
    // The food added here also fills the list, without which BtnMoins would not arm.
    ui.Key(Qt::Key_Tab); // Command1(15), with no pointer movement
    ui.Key(Qt::Key_Space);
    // Empties the panel, so that what it shows at the end can only come from the last key press.
    ui.MoveTo(Bare);
    ASSERT_EQ(Panel(), std::vector<QString>(3));
    ui.Click("BtnMoins");
    // The pointer stays on BtnMoins while the focus walks to the food, so no hover can fill the
    // panel.
    ui.Key(Qt::Key_Tab, Qt::NoModifier); // BtnMoins had the focus: Command3
    ui.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ui.Key(Qt::Key_Backtab, Qt::ShiftModifier); // back to Command1(44)
    ASSERT_EQ(QApplication::focusWidget(), ui.Control("Command1", 44));
    ui.Key(Qt::Key_Space);
    EXPECT_EQ(Panel(), Shows("Bière", " 141 kcal pour la portion. (47 kcal/100g)", "589.38"));
    EXPECT_TRUE(MenuListText().endsWith(QStringLiteral("MOINS: Bière\n")));
}

TEST_F(FoodInfoPanelTest, OnlyTheBareBackgroundEmptiesIt)
{
    ui.MoveOver("Command1", 0);
    const std::vector<QString> hamburger = Panel();
    ASSERT_EQ(hamburger[0], QStringLiteral("hamburger"));
    // Labels and command buttons alike must leave the last food on show.
    for (const char* over : {"Label4", "Label6", "Label1", "Label5", "Command3", "Command4",
                             "BtnMoins", "Command2", "Label19"}) {
        ui.MoveOver(over);
        EXPECT_EQ(Panel(), hamburger) << over;
    }
    ui.Click("Command3"); // the reset leaves it too
    EXPECT_EQ(Panel(), hamburger);
    ui.MoveTo(Bare);
    EXPECT_EQ(Panel(), std::vector<QString>(3));
}

// With a button held, Qt hands the movements to the control pressed, tracking or not.
TEST_F(FoodInfoPanelTest, DraggingOverALabelIsNoBackgroundMovement)
{
    ui.MoveOver("Command1", 0);
    const std::vector<QString> hamburger = Panel();
    QWindow* window = form.windowHandle();
    for (const char* over : {"Label1", "Label4", "Label6"}) {
        const QPoint at = ui.CentreOf(over);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        // The shift of two pixels and one keeps the pointer on the label, yet makes a real
        // movement with the button down.
        QTest::mouseMove(window, at + QPoint(2, 1));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(2, 1));
        EXPECT_EQ(Panel(), hamburger) << over;
    }
}

} // namespace
