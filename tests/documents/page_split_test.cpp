// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/meal_pdf.h"
#include "poppler.h"
#include "windows/form1_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <vector>

// How the sheet shares a meal's list among its pages, read back from the PDF: how many lines a
// page holds is measured on the pages themselves, then lists around each page's capacity are
// counted in pages.

namespace {

constexpr int Dpi = 200;

double Pixels(double points)
{
    return points * Dpi / 72.0;
}

// The rows of the page's picture that hold a rule as wide as the list: a dark run of 160 mm.
std::vector<double> Rules(const QImage& page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int length = static_cast<int>(160.0 / 25.4 * Dpi);
    std::vector<double> rules;
    int from = -1;
    for (int y = 0; y <= grey.height(); ++y) {
        bool rule = false;
        if (y < grey.height()) {
            const uchar* row = grey.constScanLine(y);
            for (int x = 0, run = 0; x < grey.width() && !rule; ++x) {
                run = row[x] < 160 ? run + 1 : 0;
                rule = run >= length;
            }
        }
        if (rule && from < 0)
            from = y;
        if (!rule && from >= 0) {
            rules.push_back((from + y - 1) / 2.0);
            from = -1;
        }
    }
    return rules;
}

// The list's lines on each page: those below the column headings and above the page number or
// the totals that follow the list on the last page.
std::vector<std::vector<std::vector<PdfWord>>> ListLines(const QString& pdf)
{
    std::vector<std::vector<std::vector<PdfWord>>> pages;
    for (const std::vector<PdfWord>& words : PdfWords(pdf)) {
        pages.emplace_back();
        bool inList = false;
        for (const std::vector<PdfWord>& line : PdfLines(words)) {
            const QString text = LineText(line);
            if (text.startsWith(QStringLiteral("Totaux du repas")) ||
                text.startsWith(QStringLiteral("Page ")))
                break;
            if (inList)
                pages.back().push_back(line);
            inList = inList || text.startsWith(QStringLiteral("Aliment Portion"));
        }
    }
    return pages;
}

// What a page holds, measured on it: its rule under the column headings and the one under its
// list, and its list's lines between them.
struct Measured {
    double headingRule = 0.0; // pixels from the top
    double listRule = 0.0;
    std::vector<std::vector<PdfWord>> lines;
};

class PageSplitTest : public Form1Test {
protected:
    // A new meal of that many foods, in the catalogue's order and round again.
    void Compose(std::size_t foods)
    {
        ui.Click("Command3");
        for (std::size_t i = 0; i < foods; ++i)
            ui.Click("Command1", static_cast<int>(i % Form1::FoodCount));
    }

    QString Written()
    {
        const QString path = folder.filePath(QStringLiteral("repas.pdf"));
        EXPECT_EQ(WriteMealPdf(form.ReadMeal(), path), QString());
        return path;
    }

    std::vector<Measured> Measure(std::size_t foods)
    {
        Compose(foods);
        const QString path = Written();
        const auto lines = ListLines(path);
        std::vector<Measured> pages;
        for (std::size_t p = 0; p < lines.size(); ++p) {
            const std::vector<double> rules = Rules(PdfPage(path, Dpi, static_cast<int>(p) + 1));
            EXPECT_GE(rules.size(), 2U) << "page " << p + 1;
            if (rules.size() < 2)
                return {};
            pages.push_back({rules[0], rules[1], lines[p]});
            for (const std::vector<PdfWord>& line : lines[p]) {
                const double middle = Pixels(line.front().box.center().y());
                EXPECT_TRUE(middle > rules[0] && middle < rules[1])
                    << "page " << p + 1 << ": " << LineText(line).toStdString();
            }
        }
        return pages;
    }

    QTemporaryDir folder;
};

// As many lines as fit on the first page with the summary below them make one page, one more
// makes two; as many as fill the first page and fit on the second with the summary make two, one
// more makes three; and so on. Whatever the count, the last food is the last line of the last
// page, and every food is on a line of its own.
TEST_F(PageSplitTest, AListTakesAPageMoreOnlyWhenItNoLongerFits)
{
    // A list of three pages and more, and one of a single line.
    const std::vector<Measured> longList = Measure(120);
    ASSERT_GE(longList.size(), 3U);
    const std::vector<Measured> shortList = Measure(1);
    ASSERT_EQ(shortList.size(), 1U);

    // A line's height, from the first page's lines.
    const std::vector<std::vector<PdfWord>>& first = longList[0].lines;
    ASSERT_GT(first.size(), 10U);
    const double pitch =
        Pixels(first.back().front().box.center().y() - first.front().front().box.center().y()) /
        static_cast<double>(first.size() - 1);
    const auto fits = [pitch](const Measured& page) {
        return static_cast<std::size_t>(std::floor((page.listRule - page.headingRule) / pitch));
    };
    // The pages the list ran over are full: they hold as many lines as their rules leave room
    // for, which tells that the room is measured right.
    EXPECT_EQ(longList[0].lines.size(), fits(longList[0]));
    EXPECT_EQ(longList[1].lines.size(), fits(longList[1]));
    const std::size_t firstFull = fits(longList[0]);
    const std::size_t nextFull = fits(longList[1]);
    const std::size_t firstLast = fits(shortList[0]);
    const std::size_t nextLast = fits(longList.back());
    std::cout << "Lines a page holds: first " << firstFull << ", next " << nextFull
              << "; with the summary: first " << firstLast << ", next " << nextLast << '\n';

    const struct {
        std::size_t foods;
        int pages;
    } cases[] = {
        {0, 1},
        {1, 1},
        {firstLast, 1},
        {firstLast + 1, 2},
        {firstFull + nextLast, 2},
        {firstFull + nextLast + 1, 3},
        {firstFull + nextFull + nextLast, 3},
        {firstFull + nextFull + nextLast + 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foods << " foods");
        Compose(c.foods);
        const QString path = Written();
        ASSERT_EQ(PdfPageCount(path), c.pages);
        const auto pages = ListLines(path);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
        std::size_t lines = 0;
        for (const auto& page : pages)
            lines += page.size();
        EXPECT_EQ(lines, c.foods);
        if (c.foods == 0)
            continue;
        const QStringList listed = MenuListText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(pages.back().empty()) << "the last page has no line of the list";
        const QString last = LineText(pages.back().back());
        EXPECT_TRUE(last.startsWith(listed.back() + QLatin1Char(' ')))
            << last.toStdString() << " is not " << listed.back().toStdString();
    }
}

} // namespace
