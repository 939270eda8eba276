// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// How the meal sheet shares its menu list among A4 pages. Places are millimetres from the
// paper's top edge.
namespace SheetPages {

constexpr double HeadingHeight = 6.0;
constexpr double RowHeight = 5.5;
// The rule under the list on the last page: the totals, bars, equivalents, needs and sources
// that follow it there keep their places below.
constexpr double LastListBottom = 128.0;
// The page number at the foot of every page.
constexpr double FooterTop = 284.0;

// One page's part of the list: the lines [first, first + count), under the column headings at
// headingTop, down to the rule at bottom.
struct Page {
    std::size_t first = 0;
    std::size_t count = 0;
    double headingTop = 0.0;
    double bottom = 0.0;
};

// The pages of a list of that many lines, in order: each line on exactly one of them, the ones
// before the last filled down to the footer, and the last, which holds the summary, with at
// least one line when there are any. An empty list is one page.
std::vector<Page> Split(std::size_t lines);

} // namespace SheetPages
