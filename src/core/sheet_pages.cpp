// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_pages.h"

#include <algorithm>
#include <cmath>

namespace {

// The first page has the title and the pupil's name above its list.
constexpr double FirstHeadingTop = 33.0;
constexpr double NextHeadingTop = 15.0;
// A page that is not the last has only the footer below its list.
constexpr double FullBottom = SheetPages::FooterTop - 4.0;
// What the last row keeps clear of the rule under it.
constexpr double RuleClearance = 0.5;

std::size_t Room(double headingTop, double bottom)
{
    const double rows = bottom - headingTop - SheetPages::HeadingHeight - RuleClearance;
    return static_cast<std::size_t>(std::floor(rows / SheetPages::RowHeight));
}

} // namespace

std::vector<SheetPages::Page> SheetPages::Split(std::size_t lines)
{
    std::vector<Page> pages;
    for (std::size_t first = 0;;) {
        const double top = pages.empty() ? FirstHeadingTop : NextHeadingTop;
        const std::size_t left = lines - first;
        if (left <= Room(top, LastListBottom)) {
            pages.push_back({first, left, top, LastListBottom});
            return pages;
        }
        // The summary never stands alone: this page leaves at least one line to the last.
        const std::size_t count = std::min(Room(top, FullBottom), left - 1);
        pages.push_back({first, count, top, FullBottom});
        first += count;
    }
}
