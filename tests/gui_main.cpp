// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole run; they run on the platform the
// environment names, the offscreen one in CI, set up as the program sets up its own. Listing the
// cases, as ctest does before it runs each alone, needs no application, and so no display.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    SetUpApplication();
    return RUN_ALL_TESTS();
}
