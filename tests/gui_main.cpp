// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/activation_return.h"
#include "app/dialogs_on_screen.h"
#include "app/french_dialogs.h"
#include "platform/platform.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole run; they run on the platform the
// environment names, the offscreen one in CI. As in the program, a window that closes gives the
// keyboard back to the one it came from, the toolkit's dialogs keep to the screen, the fonts the
// program carries are there, and the dialogs speak French, which their tests check. Listing the
// cases, as ctest does before it runs each alone, needs no application, and so no display.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    ActivationReturn::Install();
    DialogsOnScreen::Install();
    Platform::LoadBundledFonts();
    UseFrenchDialogs(Platform::QtTranslationsFolder());
    return RUN_ALL_TESTS();
}
