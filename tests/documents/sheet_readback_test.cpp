// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "core/number_text.h"
#include "documents/meal_pdf.h"
#include "poppler.h"
#include "windows/meal_fixture.h"

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <vector>

// The legend, the bars and the advised shares of the sheet, read back from the PDF's words and
// its picture, against what the menu window shows for the same meal.

namespace {

// Fine enough that a segment's width is known to a quarter of a percent of its bar.
constexpr int Dpi = 200;

int Pixels(double points)
{
    return static_cast<int>(points * Dpi / 72.0);
}

bool Near(const QColor& seen, const QColor& expected, int tolerance = 8)
{
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

bool Dark(const QColor& colour)
{
    return colour.red() + colour.green() + colour.blue() < 3 * 100;
}

bool Paper(const QColor& colour)
{
    return Near(colour, Qt::white, 12);
}

// The words of the page's line that holds the given word, from left to right.
std::vector<PdfWord> Line(const std::vector<PdfWord>& words, const PdfWord& word)
{
    for (const std::vector<PdfWord>& line : PdfLines(words)) {
        if (SameLine(line.front(), word))
            return line;
    }
    return {};
}

// The words of text where they follow each other on a line of the page, the first place they do.
std::vector<PdfWord> Phrase(const std::vector<PdfWord>& words, const QString& text)
{
    const qsizetype length = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    for (const std::vector<PdfWord>& line : PdfLines(words)) {
        for (auto first = line.begin(); line.end() - first >= length; ++first) {
            const std::vector<PdfWord> phrase(first, first + length);
            if (LineText(phrase) == text)
                return phrase;
        }
    }
    return {};
}

// A run of one colour along a row of the picture, first and last pixel.
struct ColourRun {
    int first = -1;
    int last = -1;
    int Width() const { return last - first + 1; }
};

class SheetReadbackTest : public MealFixture {
protected:
    void SetUp() override
    {
        MealFixture::SetUp();
        const QString path = folder.filePath(QStringLiteral("repas.pdf"));
        ASSERT_EQ(WriteMealPdf(MealOnFixedDay(), path), QString());
        const std::vector<std::vector<PdfWord>> pages = PdfWords(path);
        ASSERT_FALSE(pages.empty());
        words = pages.back();
        picture = PdfPage(path, Dpi, static_cast<int>(pages.size()));
        ASSERT_FALSE(picture.isNull());
    }

    // The colour of segment n (lipids, proteins, carbohydrates) of bar k as the window paints it.
    QColor WindowColour(int n, int k = 0)
    {
        const QRect segment = ui.Control(SegmentNames[static_cast<std::size_t>(n)], k)->geometry();
        return Pixel(QPoint(segment.left() + 1, segment.bottom()));
    }

    // The shares of lipids, proteins and carbohydrates in the window's totals: by mass for bar
    // 0, by energy for bar 1.
    std::array<double, 3> TotalShares(int k) const
    {
        static const QRegularExpression perGram(QStringLiteral("(\\d+)\\s*KJ"));
        const QChar separator = DecimalSeparator(QLocale::system());
        std::array<double, 3> shares{};
        double sum = 0.0;
        for (std::size_t n = 0; n < shares.size(); ++n) {
            const char* total = TotalNames[n];
            const QRegularExpressionMatch kiloJoules = perGram.match(ui.Control(total)->toolTip());
            EXPECT_TRUE(kiloJoules.hasMatch()) << total;
            const double weight = k == 0 ? 1.0 : TextNumber(kiloJoules.captured(1), separator);
            shares[n] = TextNumber(ui.Text(total), separator) * weight;
            sum += shares[n];
        }
        for (double& share : shares)
            share /= sum;
        return shares;
    }

    QColor At(int x, int y) const { return picture.pixelColor(x, y); }

    static constexpr std::array<const char*, 3> SegmentNames{"pcLip", "pcProt", "pcGlu"};
    static constexpr std::array<const char*, 3> TotalNames{"LblLip", "LblProt", "LblGlu"};

    std::vector<PdfWord> words;
    QImage picture;
};

// Beside each nutrient's name in the legend, a key square in the colour of that nutrient's bar
// segments in the window.
TEST_F(SheetReadbackTest, TheLegendsKeysWearTheWindowsSegmentColours)
{
    // The legend is the line of the window's three nutrient names, alone.
    const QString legend =
        QStringList{ui.Text("Label8"), ui.Text("Label9"), ui.Text("Label10")}.join(' ');
    const std::vector<PdfWord> names = Phrase(words, legend);
    ASSERT_EQ(names.size(), 3U) << legend.toStdString();
    EXPECT_EQ(Line(words, names.front()).size(), 3U) << "more than the legend on its line";
    for (int n = 0; n < 3; ++n) {
        const PdfWord& name = names[static_cast<std::size_t>(n)];
        SCOPED_TRACE(name.text.toStdString());
        // Leftwards from the name: the paper, then the square, border and filling.
        const int y = Pixels(name.box.center().y());
        int x = Pixels(name.box.left()) - 1;
        while (x > 0 && Paper(At(x, y)))
            --x;
        const int right = x;
        while (x > 0 && !Paper(At(x, y)))
            --x;
        ASSERT_GT(right - x, Pixels(5)) << "no key beside the name";
        ASSERT_LT(right - x, Pixels(30)) << "no key beside the name";
        const QColor key = At((x + right) / 2, y);
        const QColor expected = WindowColour(n);
        EXPECT_TRUE(Near(key, expected))
            << "key " << key.name().toStdString() << ", the window's segment "
            << expected.name().toStdString();
    }
}

// Each bar stands left of the window's name of its unit: its segments in the window's colours,
// laid end to end across the frame, each as long a share of the bar as in the window, with the
// window's percentage inside it.
TEST_F(SheetReadbackTest, TheBarsSegmentsKeepTheWindowsProportions)
{
    for (int k = 0; k < 2; ++k) {
        const QString unit = ui.Text(k == 0 ? "Label16" : "Label17");
        SCOPED_TRACE(unit.toStdString());
        const std::vector<PdfWord> unitWords = Phrase(words, unit);
        ASSERT_FALSE(unitWords.empty());
        const QRectF unitBox = unitWords.front().box;
        const std::vector<PdfWord> line = Line(words, unitWords.front());
        const int middle = Pixels(unitBox.center().y());

        // The lipid segment's left edge, then the frame above and below it.
        const std::array<QColor, 3> colours{WindowColour(0, k), WindowColour(1, k),
                                            WindowColour(2, k)};
        const QColor& lipids = colours[0];
        int start = 0;
        while (start < Pixels(unitBox.left()) && !Near(At(start, middle), lipids))
            ++start;
        ASSERT_LT(start, Pixels(unitBox.left())) << "no lipid segment on the bar's line";
        int top = middle;
        while (top > 0 && !Dark(At(start + 2, top)))
            --top;
        int bottom = middle;
        while (bottom < picture.height() - 1 && !Dark(At(start + 2, bottom)))
            ++bottom;
        ASSERT_LT(bottom - top, Pixels(40)) << "no frame around the bar";

        // Along a row near the frame's top, clear of the percentages: the frame's two sides and
        // the runs of each colour between them.
        const int y = top + (bottom - top) / 5;
        int left = start;
        while (left > 0 && !Dark(At(left, y)))
            --left;
        int right = start;
        while (right < picture.width() - 1 && !Dark(At(right, y)))
            ++right;
        std::array<ColourRun, 3> runs;
        for (int x = left; x <= right; ++x) {
            for (int n = 0; n < 3; ++n) {
                ColourRun& run = runs[static_cast<std::size_t>(n)];
                if (Near(At(x, y), colours[static_cast<std::size_t>(n)])) {
                    run.first = run.first < 0 ? x : run.first;
                    run.last = x;
                }
            }
        }
        for (const ColourRun& run : runs)
            ASSERT_GE(run.first, 0) << "a segment is missing";

        // End to end, and across the whole frame with the same margin at both ends.
        EXPECT_LE(runs[1].first - runs[0].last, 2);
        EXPECT_LE(runs[2].first - runs[1].last, 2);
        const int leftMargin = runs[0].first - left;
        const int rightMargin = right - runs[2].last;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << leftMargin << " " << rightMargin;
        EXPECT_LT(std::max(leftMargin, rightMargin), Pixels(3));

        // Each segment's share of the bar: the window's segment's share of its bar, and the
        // nutrient's share of the window's gram totals, by mass or weighted by the kilojoules a
        // gram gives as the totals' tooltips say.
        const std::array<double, 3> shares = TotalShares(k);
        const double length = runs[2].last - runs[0].first + 1;
        double windowLength = 0.0;
        for (const char* name : SegmentNames)
            windowLength += FindControl<Label>(&form, name, k)->WidthTwips();
        for (int n = 0; n < 3; ++n) {
            const char* name = SegmentNames[static_cast<std::size_t>(n)];
            SCOPED_TRACE(name);
            const ColourRun& run = runs[static_cast<std::size_t>(n)];
            EXPECT_NEAR(run.Width() / length,
                        FindControl<Label>(&form, name, k)->WidthTwips() / windowLength,
                        3.0 / length);
            EXPECT_NEAR(run.Width() / length, shares[static_cast<std::size_t>(n)], 3.0 / length);

            // The window's percentage, inside its own segment.
            const auto caption = std::find_if(line.begin(), line.end(), [&](const PdfWord& w) {
                return w.text == ui.Text(name, k) && Pixels(w.box.center().x()) > run.first &&
                       Pixels(w.box.center().x()) < run.last;
            });
            EXPECT_NE(caption, line.end()) << ui.Text(name, k).toStdString();
        }
    }
}

// The advised shares under the bars are the ones the window's segments give in their tooltips,
// each named by the unit of its bar as the window names it.
TEST_F(SheetReadbackTest, TheAdvisedSharesAreTheWindowsTooltips)
{
    QStringList text;
    for (const PdfWord& word : words)
        text << word.text;
    const QString sheet = text.join(' ');
    static const QRegularExpression share(QStringLiteral("(\\d+)\\s*%"));
    for (int k = 0; k < 2; ++k) {
        const QString unit = ui.Text(k == 0 ? "Label16" : "Label17");
        SCOPED_TRACE(unit.toStdString());
        QStringList expected;
        for (const char* name : SegmentNames) {
            const QRegularExpressionMatch tip = share.match(ui.Control(name, k)->toolTip());
            ASSERT_TRUE(tip.hasMatch()) << name;
            expected << tip.captured(1);
        }
        const QRegularExpression written(
            QRegularExpression::escape(unit) +
                QStringLiteral("\\s+(\\d+)\\s*%\\s*,\\s*(\\d+)\\s*%\\s*,\\s*(\\d+)\\s*%"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = written.match(sheet);
        ASSERT_TRUE(match.hasMatch()) << sheet.toStdString();
        EXPECT_EQ((QStringList{match.captured(1), match.captured(2), match.captured(3)}), expected);
    }
}

class SheetDateTest : public MealFixture {};

// The day of the sheet's date as the French write it, without a leading zero.
TEST_F(SheetDateTest, TheDateIsWrittenAsTheFrenchWriteIt)
{
    const struct {
        QDate date;
        const char* written;
    } cases[] = {
        {QDate(2026, 12, 5), "5 décembre 2026"},
        {QDate(2027, 8, 9), "9 août 2027"},
        {QDate(2026, 12, 20), "20 décembre 2026"},
        {QDate(2028, 2, 29), "29 février 2028"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Meal meal = form.ReadMeal();
        meal.date = c.date;
        const QString path = folder.filePath(QStringLiteral("daté.pdf"));
        ASSERT_EQ(WriteMealPdf(meal, path), QString());
        const QString text = PdfText(path);
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("(^|\\n)\\s*Mon repas\\s+%1\\s*\\n").arg(QString::fromUtf8(c.written)))))
            << text.left(200).toStdString();
    }
}

} // namespace
