// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/french_dialogs.h"
#include "platform/platform.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole run; they run on the platform the
// environment names, the offscreen one in CI. The dialogs speak French there as they do in the
// program, which the dialogs' tests check.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    UseFrenchDialogs(Platform::QtTranslationsFolder());
    return RUN_ALL_TESTS();
}
