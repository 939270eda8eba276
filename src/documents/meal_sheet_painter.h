// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meal.h"

#include <QRectF>

#include <vector>

class QPagedPaintDevice;

// The meal sheet: A4 pages, portrait, that a printer and a PDF writer both receive from the same
// drawing. The whole menu list runs over as many pages as it needs, each numbered at its foot;
// the totals, bars, equivalents, needs and sources follow it on the last page. Places are
// millimetres from the paper's top left corner.
namespace MealSheet {

// The frame of bar k (0 by mass, 1 by energy) on the last page.
QRectF BarFrameRect(int bar);

// Where segment n (0 lipids, 1 proteins, 2 carbohydrates) of bar k lies on the last page; empty
// when the bars are empty or the segment has no width.
QRectF SegmentRect(const Meal& meal, int bar, int segment);

// Makes the device's pages A4 portrait and draws the sheet on them. Returns false when the
// device could not be painted on or take a new page.
bool Draw(QPagedPaintDevice& device, const Meal& meal);

// The number of pages the sheet of meal takes.
int PageCount(const Meal& meal);

// As Draw, but only the sheet's pages in sequence (numbered from 1, each between 1 and
// PageCount), in that order, one device page each: a print range, its copies.
bool Draw(QPagedPaintDevice& device, const Meal& meal, const std::vector<int>& sequence);

} // namespace MealSheet
