// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "documents/meal_pdf.h"
#include "documents/meal_sheet_painter.h"
#include "poppler.h"
#include "windows/meal_fixture.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A4 in points, as a PDF's MediaBox gives it: 595.28 × 841.89, which Qt rounds to whole points.
const QRegularExpression
    A4MediaBox(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+595(\.\d+)?\s+84[12](\.\d+)?\s*\])"));

// Whitespace-separated words of a line, as a test of what stands in a row of the sheet.
QString Row(std::initializer_list<const char*> cells)
{
    QStringList words;
    for (const char* cell : cells)
        words << QRegularExpression::escape(::Localised(cell));
    return words.join(QStringLiteral("\\s+"));
}

// A line of the list as its row on the sheet, at the start of a line of the text.
QString ListLine(const MealRow& row)
{
    QStringList words;
    for (const QString& cell :
         {ListedName(row), row.portion, row.kcal, row.lipids, row.proteins, row.carbohydrates})
        words << QRegularExpression::escape(cell);
    return QStringLiteral("(^|\\n)[ \\t]*") + words.join(QStringLiteral("\\s+")) +
           QStringLiteral("(?=\\s)");
}

QString Headings()
{
    return Row({"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"});
}

class MealPdfTest : public MealFixture {
protected:
    QString Written()
    {
        const QString path = folder.filePath(QStringLiteral("repas.pdf"));
        EXPECT_EQ(WriteMealPdf(MealOnFixedDay(), path), QString());
        return path;
    }

    // A new meal of that many foods, clicked in the catalogue's order and round again, so that
    // lines next to each other differ.
    void Compose(int foods)
    {
        ui.Click("Command3");
        for (int i = 0; i < foods; ++i)
            ui.Click("Command1", i % Aliments::FoodCount);
    }
};

// What holds on every system, without poppler: a PDF of one A4 page.
TEST_F(MealPdfTest, WritesOneA4PageOfPdf)
{
    QFile file(Written());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(QString::fromLatin1(pdf).contains(A4MediaBox));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("repas.pdf")})
        << "the temporary file was left behind";
}

TEST_F(MealPdfTest, ReadsBackTheListTotalsAndEquivalents)
{
    const QString text = PdfText(Written());
    const std::vector<QString> expected = {
        QStringLiteral("Mon repas\\s+20 décembre 2026"),
        Row({"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"}),
        Row({"hamburger", "102 g", "253.98", "9.588", "12.342", "29.58"}),
        Row({"Coca Cola petit", "25 cl", "102.5", "0", "0", "25.75"}),
        Row({"Coca Cola petit", "25 cl", "102.5", "0", "0", "25.75"}),
        Row({"MOINS: Coca Cola petit", "25 cl", "-102.5", "0", "0", "-25.75"}),
        Row({"KCal", "KJ", "LIPIDES (g)", "PROTIDES (g)", "GLUCIDES (g)"}),
        Row({"356.48", "1490.09", "9.588", "12.342", "55.33"}),
        QStringLiteral("12\\s+15\\s+71\\s+En g\\."), // floors of 12.41, 15.97 and 71.61 %
        QStringLiteral("24\\s+13\\s+62\\s+En KJ"),
        QStringLiteral("Dépense énergétique moyenne pour quelques activités correspondant à"),
        QRegularExpression::escape(::Localised("356.48 KCal, soit 1490.09 KJ :")),
        QStringLiteral("dormir pendant 7 h 27 min"),
        QStringLiteral("OU marche à pied pendant 3 h 6 min"),
        QStringLiteral("OU vélo pendant 0 h 29 min"),
        QStringLiteral("OU sport d'équipe pendant 0 h 29 min"),
        QStringLiteral("OU monter 99 étages par un escalier"),
        QStringLiteral("Rappel du besoin énergétique journalier moyen pour:"),
        QStringLiteral("Une femme: 9000 KJ"),
        QStringLiteral("Un adolescent: 10000 à 12000 KJ"),
        QStringLiteral("Etude réalisée par le laboratoire de la Société Scientifique d'Hygiène "
                       "Alimentaire"),
        QStringLiteral("Chiffres d'après Sciences de la Vie et de la Terre - 3e - programme 1999 - "
                       "Bréal"),
    };
    // In this order, each on a line of its own.
    qsizetype from = 0;
    for (const QString& line : expected) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(^|\\n)\\s*") + line).match(text, from);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString() << "\nin\n" << text.toStdString();
        from = match.capturedEnd();
    }
}

// A meal of one food fits its page; one of 200 runs over several, at the list's own size of
// type: each page numbered and headed, each line once and in order, the summary once at the end.
TEST_F(MealPdfTest, TheWholeListOverAsManyPagesAsItNeeds)
{
    for (const int foods : {1, 200}) {
        SCOPED_TRACE(testing::Message() << foods << " foods");
        Compose(foods);
        const Meal sheet = MealOnFixedDay();
        ASSERT_EQ(sheet.rows.size(), static_cast<std::size_t>(foods));
        const QString path = Written();
        const int count = PdfPageCount(path);
        // 200 lines: 43 on the first page, below the title, 47 on each of the next three and
        // the last 16 above the summary.
        EXPECT_EQ(count, foods == 1 ? 1 : 5);

        const QStringList pages = PdfPageTexts(path);
        ASSERT_EQ(pages.size(), count);
        const QRegularExpression pupil(QStringLiteral("(^|\\n)\\s*Nom :\\s*…+\\s+Classe :\\s*…+"));
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(testing::Message() << "page " << k + 1);
            const QString& page = pages[k];
            EXPECT_TRUE(page.contains(QRegularExpression(
                QStringLiteral("\\bPage\\s+%1\\s+/\\s+%2\\b").arg(k + 1).arg(count))))
                << page.toStdString();
            EXPECT_TRUE(page.contains(QRegularExpression(Headings())));
            EXPECT_EQ(page.contains(pupil), k == 0);
            EXPECT_EQ(page.count(QStringLiteral("Totaux du repas")), k + 1 == count ? 1 : 0);
        }

        // In order, and as often as the meal has them: lines repeat once the catalogue is round.
        const QString text = pages.join(QLatin1Char('\f'));
        qsizetype from = 0;
        std::map<QString, qsizetype> times;
        for (const MealRow& row : sheet.rows) {
            const QRegularExpressionMatch match =
                QRegularExpression(ListLine(row)).match(text, from);
            ASSERT_TRUE(match.hasMatch()) << ListLine(row).toStdString();
            from = match.capturedEnd();
            ++times[ListLine(row)];
        }
        for (const auto& [row, expected] : times)
            EXPECT_EQ(text.count(QRegularExpression(row)), expected) << row.toStdString();
        EXPECT_GT(text.indexOf(QStringLiteral("Totaux du repas")), from);
    }
}

// The bars as a page's picture shows them: the scanlines, from the top, where the three colours
// stand side by side, each a run of at least minRun pixels. Each bar gives the runs' widths in
// pixels, lipids first, read from its scanline with the most colour (one the percentages'
// captions do not cross).
struct SeenBar {
    int top = 0;
    int bottom = 0;
    std::array<int, 3> widths{};
};

bool Near(QColor seen, QColor colour)
{
    return std::abs(seen.red() - colour.red()) <= 6 &&
           std::abs(seen.green() - colour.green()) <= 6 &&
           std::abs(seen.blue() - colour.blue()) <= 6;
}

// The longest run of colour on scanline y, and where it starts.
std::pair<int, int> LongestRun(const QImage& page, int y, QColor colour)
{
    std::pair<int, int> longest{0, 0};
    int run = 0;
    for (int x = 0; x <= page.width(); ++x) {
        if (x < page.width() && Near(page.pixelColor(x, y), colour)) {
            ++run;
            continue;
        }
        if (run > longest.first)
            longest = {run, x - run};
        run = 0;
    }
    return longest;
}

std::vector<SeenBar> BarsIn(const QImage& page, const std::array<QColor, 3>& colours, int minRun)
{
    std::vector<SeenBar> bars;
    int bestTotal = 0;
    for (int y = 0; y < page.height(); ++y) {
        std::array<int, 3> longest{};
        std::array<int, 3> starts{};
        for (std::size_t n = 0; n < colours.size(); ++n)
            std::tie(longest[n], starts[n]) = LongestRun(page, y, colours[n]);
        const bool barRow = std::ranges::all_of(longest, [&](int w) { return w >= minRun; }) &&
                            starts[0] < starts[1] && starts[1] < starts[2];
        if (!barRow)
            continue;
        if (bars.empty() || y > bars.back().bottom + 1) {
            bars.push_back({y, y, {}});
            bestTotal = 0;
        }
        bars.back().bottom = y;
        const int total = longest[0] + longest[1] + longest[2];
        if (total > bestTotal) {
            bestTotal = total;
            bars.back().widths = longest;
        }
    }
    return bars;
}

// The picture of the last page: A4, and two bars, one above the other, each of the window's
// three colours in turn, as long as the meal's shares of mass and of energy.
TEST_F(MealPdfTest, DrawsTheBarsInTheWindowsColours)
{
    constexpr int Dpi = 150;
    const QString path = Written();
    const QImage page = PdfPage(path, 72, PdfPageCount(path));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);

    const std::array<QColor, 3> colours{QColor(255, 255, 192), QColor(255, 128, 128),
                                        QColor(128, 128, 255)};
    // The meal's lipids, proteins and carbohydrates: 9.588, 12.342 and 55.33 g, which at 38, 17
    // and 17 kJ per gram are 364.3, 209.8 and 940.6 kJ.
    const std::array<std::array<double, 3>, 2> shares{
        {{12.41, 15.97, 71.61}, {24.05, 13.85, 62.10}}};
    const QImage picture = PdfPage(path, Dpi, PdfPageCount(path));
    // A segment is wider than a legend's 4 mm square.
    const std::vector<SeenBar> bars = BarsIn(picture, colours, 6 * Dpi / 25);
    ASSERT_EQ(bars.size(), 2U);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "bar " << k);
        const std::array<int, 3>& w = bars[k].widths;
        const double total = w[0] + w[1] + w[2];
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_NEAR(100.0 * w[n] / total, shares[k][n], 1.0) << "segment " << n;
        // Together the length of the frame, 150 mm less its lines, give or take a line.
        EXPECT_NEAR(total, 150.0 / 25.4 * Dpi, 0.02 * 150.0 / 25.4 * Dpi);
        // Inside the frame's 7 mm, clear of its lines.
        const int high = bars[k].bottom - bars[k].top + 1;
        EXPECT_GT(high, 5.0 / 25.4 * Dpi);
        EXPECT_LT(high, 7.0 / 25.4 * Dpi);
    }
}

TEST_F(MealPdfTest, AnEmptyMealHasAnEmptyListZerosAndEmptyBars)
{
    ui.Click("Command3");
    const QString path = Written();
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QRegularExpression(Row({"0", "0", "0", "0", "0"}))));
    EXPECT_FALSE(text.contains(QStringLiteral("hamburger")));
    EXPECT_TRUE(text.contains(QStringLiteral("OU monter 0 étages")));

    // No segment of any colour: only the legend's small squares hold them.
    constexpr int Dpi = 150;
    const QImage page = PdfPage(path, Dpi);
    ASSERT_FALSE(page.isNull());
    for (const QColor colour :
         {QColor(255, 255, 192), QColor(255, 128, 128), QColor(128, 128, 255)}) {
        int longest = 0;
        for (int y = 0; y < page.height(); ++y)
            longest = std::max(longest, LongestRun(page, y, colour).first);
        EXPECT_LT(longest, 6 * Dpi / 25) << colour.name().toStdString();
    }
}

// A printer gets the very page the PDF does: here a printer that prints to a PDF file.
TEST_F(MealPdfTest, APrinterReceivesTheSameSheet)
{
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ASSERT_TRUE(MealSheet::Draw(printer, MealOnFixedDay()));
    }
    const QString printed = PdfText(path);
    EXPECT_EQ(printed, PdfText(Written()));
    EXPECT_TRUE(printed.contains(QStringLiteral("OU monter 99 étages")));
}

} // namespace
