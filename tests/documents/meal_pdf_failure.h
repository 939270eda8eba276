// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/meal_fixture.h"

// Where no file can be written, each with its reason in French, and nothing left behind. Folders
// made read-only stop everyone but root; the kernel's /sys stops root too.
class MealPdfFailureTest : public MealFixture {};
