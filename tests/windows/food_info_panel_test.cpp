// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"

#include <QApplication>

namespace {

class FoodInfoPanelTest : public Form1Test {
protected:
    std::vector<QString> panel() const
    {
        return {ui.text("Label1"), ui.text("Label2"), ui.text("Label3")};
    }

    static std::vector<QString> Shows(const char* name, const char* energy, const char* kj)
    {
        return {QString::fromUtf8(name), QString::fromUtf8(energy),
                ::Localised(kj) + QStringLiteral(" kjoules")};
    }

    static constexpr QPoint Bare{470, 300};
};

TEST_F(FoodInfoPanelTest, HoverShowsTheFood)
{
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
        ui.moveOver("Command1", c.index);
        EXPECT_EQ(panel(), c.panel) << c.index;
    }
    EXPECT_TRUE(menuList().isEmpty()); // hovering adds nothing
    EXPECT_EQ(totals(), Zeros());
}

TEST_F(FoodInfoPanelTest, ClickShowsTheSameAsHover)
{
    ui.moveOver("Command1", 40);
    const std::vector<QString> hovered = panel();
    ui.click("Command1", 40);
    EXPECT_EQ(panel(), hovered);
    EXPECT_EQ(panel(),
              Shows("Coca Cola light petit", " 2.5 kcal pour la portion. (1 kcal/100g)", "10.45"));
}

TEST_F(FoodInfoPanelTest, KeyboardClickInSubtractModeShowsTheFood)
{
    ui.key(Qt::Key_Tab); // Command1(15), with no pointer movement
    ui.key(Qt::Key_Space);
    ui.moveTo(Bare);
    ASSERT_EQ(panel(), std::vector<QString>(3));
    ui.click("BtnMoins");
    ui.key(Qt::Key_Tab, Qt::NoModifier); // BtnMoins had the focus: Command3
    ui.key(Qt::Key_Backtab, Qt::ShiftModifier);
    ui.key(Qt::Key_Backtab, Qt::ShiftModifier); // back to Command1(44)
    ASSERT_EQ(QApplication::focusWidget(), ui.control("Command1", 44));
    ui.key(Qt::Key_Space);
    EXPECT_EQ(panel(), Shows("Bière", " 141 kcal pour la portion. (47 kcal/100g)", "589.38"));
    EXPECT_TRUE(menuList().endsWith(QStringLiteral("MOINS: Bière\n")));
}

TEST_F(FoodInfoPanelTest, OnlyTheBareBackgroundEmptiesIt)
{
    ui.moveOver("Command1", 0);
    const std::vector<QString> hamburger = panel();
    ASSERT_EQ(hamburger[0], QStringLiteral("hamburger"));
    for (const char* over : {"Label4", "Label6", "Label1", "Label5", "Command3", "Command4",
                             "BtnMoins", "Command2", "Label19"}) {
        ui.moveOver(over);
        EXPECT_EQ(panel(), hamburger) << over;
    }
    ui.click("Command3"); // the reset leaves it too
    EXPECT_EQ(panel(), hamburger);
    ui.moveTo(Bare);
    EXPECT_EQ(panel(), std::vector<QString>(3));
}

// With a button held, Qt hands the movements to the control pressed, tracking or not.
TEST_F(FoodInfoPanelTest, DraggingOverALabelIsNoBackgroundMovement)
{
    ui.moveOver("Command1", 0);
    const std::vector<QString> hamburger = panel();
    QWindow* window = form.windowHandle();
    for (const char* over : {"Label1", "Label4", "Label6"}) {
        const QPoint at = ui.centreOf(over);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(window, at + QPoint(2, 1));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(2, 1));
        EXPECT_EQ(panel(), hamburger) << over;
    }
}

} // namespace
