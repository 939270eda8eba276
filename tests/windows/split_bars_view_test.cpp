// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"

namespace {

// Clicks foods on the form and checks the two stacked bars, numbered 0 and 1, that show the meal's
// split. Each test changes the meal through the buttons, then reads the captions and geometry of
// the three segments. The shared helpers state the two layouts allowed: segments abutting from a
// fixed left edge, or a bar with zero captions and zero widths.
class SplitBarsViewTest : public Form1Test {
protected:
    // Captions of bar k: lipids, proteins, carbohydrates.
    std::vector<QString> Captions(int k) const
    {
        return {ui.Text("pcLip", k), ui.Text("pcProt", k), ui.Text("pcGlu", k)};
    }

    QRect SegmentGeometry(const char* name, int k) const { return ui.Control(name, k)->geometry(); }

    // Segments laid end to end, pixel for pixel, inside the frame.
    void ExpectAbutting(int k) const
    {
        const QRect lip = SegmentGeometry("pcLip", k);
        const QRect prot = SegmentGeometry("pcProt", k);
        const QRect glu = SegmentGeometry("pcGlu", k);
        EXPECT_EQ(lip.x(), 418) << k; // 6270 twips, whatever the meal
        EXPECT_EQ(prot.x(), lip.x() + lip.width()) << k;
        EXPECT_EQ(glu.x(), prot.x() + prot.width()) << k;
        const QRect frame = SegmentGeometry("cadre", k);
        // QRect::right() is x + width - 1, while the left side is one past the last segment's
        // pixel, so at least the frame's last column stays uncovered.
        EXPECT_LE(glu.x() + glu.width(), frame.right()) << k;
    }

    void ExpectEmpty() const
    {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Captions(k), std::vector<QString>(3, QStringLiteral("0"))) << k;
            for (const char* name : {"pcLip", "pcProt", "pcGlu"})
                EXPECT_EQ(SegmentGeometry(name, k).width(), 0) << name << k;
        }
    }
};

TEST_F(SplitBarsViewTest, HamburgerDrawsBothBars)
{
    ui.Click("Command1", 0);
    // Captions drop the fraction: 786.4 of 4225 twips is 18.6 %, shown as 18, so the three need
    // not add up to 100 (here 98).
    EXPECT_EQ(Captions(0), (std::vector<QString>{"18", "23", "57"}));
    EXPECT_EQ(Captions(1), (std::vector<QString>{"33", "19", "46"}));
    // At 15 twips to the pixel, 786.4 gives 52.4, hence 52, and the 2426.2 below gives 161.7,
    // hence 162.
    EXPECT_EQ(SegmentGeometry("pcLip", 0).width(), 52);  // 786.4 twips
    EXPECT_EQ(SegmentGeometry("pcGlu", 0).width(), 162); // 2426.2 twips
    EXPECT_EQ(SegmentGeometry("pcLip", 1).width(), 95);  // 1429.3 twips
    ExpectAbutting(0);
    ExpectAbutting(1);

    // In the picture: each segment its colour, from the first pixel to the last.
    const QImage shot = form.grab().toImage();
    const struct {
        const char* name;
        QColor colour;
    } colours[] = {{"pcLip", QColor(0xFF, 0xFF, 0xC0)},
                   {"pcProt", QColor(0xFF, 0x80, 0x80)},
                   {"pcGlu", QColor(0x80, 0x80, 0xFF)}};
    for (int k = 0; k < 2; ++k) {
        for (const auto& c : colours) {
            // Geometry is relative to the parent, so it indexes the picture only while the
            // segments sit directly on the form and a logical pixel is one image pixel.
            const QRect r = SegmentGeometry(c.name, k);
            EXPECT_EQ(shot.pixelColor(r.left(), r.bottom()), c.colour) << c.name << k;
            EXPECT_EQ(shot.pixelColor(r.right(), r.bottom()), c.colour) << c.name << k;
        }
    }
}

TEST_F(SplitBarsViewTest, EdgesMeetForEveryFood)
{
    // Nothing resets the meal between clicks, so each pass checks the running total of foods 0 to
    // i, not food i alone.
    for (int i = 0; i < Form1::FoodCount; ++i) {
        ui.Click("Command1", i);
        SCOPED_TRACE(i);
        ExpectAbutting(0);
        ExpectAbutting(1);
    }
}

TEST_F(SplitBarsViewTest, CarbohydratesAloneFillTheBar)
{
    ui.Click("Command1", 37);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Captions(k), (std::vector<QString>{"0", "0", "100"})) << k;
        EXPECT_EQ(SegmentGeometry("pcGlu", k).x(), 418) << k;
        EXPECT_EQ(SegmentGeometry("pcGlu", k).width(), 282) << k; // 4225 twips
    }
    // Empties the meal first, so that food 40 is measured alone.
    ui.Click("Command3");
    ui.Click("Command1", 40); // the smallest meal still fills it
    EXPECT_EQ(Captions(0), (std::vector<QString>{"0", "0", "100"}));
    EXPECT_EQ(SegmentGeometry("pcGlu", 1).width(), 282);
}

TEST_F(SplitBarsViewTest, ResetAndTheZeroRuleEmptyTheBars)
{
    ui.Click("Command1", 0);
    ui.Click("Command3");
    ExpectEmpty();
    ui.Click("Command1", 12); // drawn again from the lipid edge
    ExpectAbutting(0);
    EXPECT_GT(SegmentGeometry("pcLip", 0).width(), 0);
    // Taking away the only food brings the totals back to zero without a reset.
    ui.Click("BtnMoins");
    ui.Click("Command1", 12);
    ExpectEmpty();
}

TEST_F(SplitBarsViewTest, NegativeTotalsAreDrawnAsNothing)
{
    ui.Click("Command1", 37); // carbohydrates only
    ui.Click("BtnMoins");
    ui.Click("Command1", 43); // milk, never added: lipids and proteins go below 0
    EXPECT_TRUE(ui.Text("LblLip").startsWith(QLatin1Char('-')));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Captions(k), (std::vector<QString>{"0", "0", "100"})) << k;
        ExpectAbutting(k);
    }
    // Leaves minus one milk as the whole meal, so the carbohydrates, still positive above, go
    // negative too.
    ui.Click("BtnMoins");
    ui.Click("Command1", 37); // now everything is below 0
    ExpectEmpty();
}

} // namespace
