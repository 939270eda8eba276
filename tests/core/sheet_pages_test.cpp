// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sheet_pages.h"

#include <gtest/gtest.h>

namespace {

using SheetPages::Page;

// Every length of list up to a few pages: each line once and in order, every row above its
// page's rule, the pages before the last full, the summary's page with a line of its own, and
// one line more never needing more than one page more.
TEST(SheetPagesTest, EveryLineOnOnePageAboveItsRule)
{
    std::size_t before = 1;
    for (std::size_t lines = 0; lines <= 300; ++lines) {
        SCOPED_TRACE(testing::Message() << lines << " lines");
        const std::vector<Page> pages = SheetPages::Split(lines);
        ASSERT_FALSE(pages.empty());
        std::size_t next = 0;
        for (const Page& page : pages) {
            EXPECT_EQ(page.first, next);
            next = page.first + page.count;
            const double lastRowBottom = page.headingTop + SheetPages::HeadingHeight +
                                         static_cast<double>(page.count) * SheetPages::RowHeight;
            EXPECT_LT(lastRowBottom, page.bottom);
            EXPECT_LT(page.bottom, SheetPages::FooterTop);
        }
        EXPECT_EQ(next, lines);
        EXPECT_LE(pages.back().bottom, SheetPages::LastListBottom);
        EXPECT_GE(pages.back().count, lines == 0 ? 0U : 1U);
        for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
            const Page& page = pages[p];
            const double empty = page.bottom - page.headingTop - SheetPages::HeadingHeight -
                                 static_cast<double>(page.count) * SheetPages::RowHeight;
            // Full, unless the list ends on it but for the line it leaves to the summary's page.
            if (p + 2 < pages.size() || pages.back().count > 1) {
                EXPECT_LT(empty, SheetPages::RowHeight + 1.0) << "page " << p;
            }
        }
        EXPECT_TRUE(pages.size() == before || pages.size() == before + 1) << pages.size();
        before = pages.size();
    }
    EXPECT_GT(before, 3U);
}

// The bottom of a page's last row when it holds that many lines below its headings.
double LastRowBottom(double headingTop, std::size_t lines)
{
    return headingTop + SheetPages::HeadingHeight +
           static_cast<double>(lines) * SheetPages::RowHeight;
}

// No page more than the lines need: had the page before the last taken the last page's lines as
// well, they would not have stood above the summary's rule. An empty list and a list that fits
// the first page with the summary are one page, however closely it fits.
TEST(SheetPagesTest, NoPageMoreThanTheLinesNeed)
{
    const double firstTop = SheetPages::Split(0).front().headingTop;
    EXPECT_EQ(SheetPages::Split(0).size(), 1U);
    std::size_t mostOnOnePage = 0;
    for (std::size_t lines = 1; lines <= 300; ++lines) {
        SCOPED_TRACE(testing::Message() << lines << " lines");
        const std::vector<Page> pages = SheetPages::Split(lines);
        if (pages.size() == 1) {
            mostOnOnePage = lines;
            continue;
        }
        const Page& before = pages[pages.size() - 2];
        const std::size_t together = before.count + pages.back().count;
        EXPECT_GE(LastRowBottom(before.headingTop, together), SheetPages::LastListBottom)
            << together << " lines would have stood on page " << pages.size() - 1;
    }
    // The lines that stand above the first page's summary rule, counted on it row by row.
    std::size_t fit = 0;
    while (LastRowBottom(firstTop, fit + 1) < SheetPages::LastListBottom)
        ++fit;
    EXPECT_EQ(mostOnOnePage, fit);
}

} // namespace
