// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal.h"

#include <QRectF>

class QPagedPaintDevice;

// The meal sheet: one A4 page, portrait, that a printer and a PDF writer both receive from the
// same drawing. Places are millimetres from the paper's top left corner.
namespace MealSheet {

// The frame of bar k (0 by mass, 1 by energy).
QRectF BarFrameRect(int bar);

// Where segment n (0 lipids, 1 proteins, 2 carbohydrates) of bar k lies on the page; empty when
// the bars are empty or the segment has no width.
QRectF SegmentRect(const Meal& meal, int bar, int segment);

// Makes the device's page A4 portrait and draws the sheet on it. Returns false when the device
// could not be painted on.
bool Draw(QPagedPaintDevice& device, const Meal& meal);

} // namespace MealSheet
