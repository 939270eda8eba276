// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_scale.h"

#include <gtest/gtest.h>

namespace {

// The menu window's client area at scale 1, in pixels.
constexpr WindowScale::Size Menu{738, 565};

struct FitCase {
    const char* screen;
    WindowScale::Size frame;
    WindowScale::Size area;
    double most;
    double expected;
};

TEST(WindowScale, FitsTheClientAndItsFrameInTheArea)
{
    const FitCase cases[] = {
        {"room to spare keeps the normal size", {0, 24}, {1280, 1000}, 1.0, 1.0},
        // 1024 x 600 with a 30-pixel panel: 570 high, 24 of them for the title bar.
        {"a netbook: the height decides", {0, 24}, {1024, 570}, 1.0, 546.0 / 565.0},
        // 1280 x 800 at 150 %: Qt's logical screen is 853 x 533, less a 27-pixel taskbar.
        {"Windows at 150 %", {6, 29}, {853.33, 506.67}, 1.0, (506.67 - 29) / 565.0},
        {"a narrow screen: the width decides", {8, 24}, {600, 900}, 1.0, 592.0 / 738.0},
        {"full screen on a projector", {0, 0}, {1920, 1080}, 10.0, 1080.0 / 565.0},
        {"full screen in 4K", {0, 0}, {3840, 2160}, 10.0, 2160.0 / 565.0},
        {"never so small that it cannot be read", {0, 24}, {320, 240}, 1.0, WindowScale::Smallest},
    };
    for (const FitCase& c : cases)
        EXPECT_DOUBLE_EQ(WindowScale::Fitting(Menu, c.frame, c.area, c.most), c.expected)
            << c.screen;
}

TEST(WindowScale, ZoomsInStepsWithinTheLargest)
{
    // From the normal size up, as a browser's steps, the last one cut to what fits.
    double scale = 1.0;
    std::vector<double> seen;
    for (int i = 0; i < 8; ++i) {
        scale = WindowScale::ZoomedIn(scale, 1.6);
        seen.push_back(scale);
    }
    EXPECT_EQ(seen, (std::vector<double>{1.1, 1.25, 1.5, 1.6, 1.6, 1.6, 1.6, 1.6}));
    // From a fitted scale between two steps, to the next one.
    EXPECT_DOUBLE_EQ(WindowScale::ZoomedIn(0.966, 3.0), 1.0);
    // Already beyond what fits (the screen shrank): stays, never grows.
    EXPECT_DOUBLE_EQ(WindowScale::ZoomedIn(1.5, 1.2), 1.5);
}

TEST(WindowScale, ZoomsOutInStepsDownToTheSmallest)
{
    double scale = 1.1;
    std::vector<double> seen;
    for (int i = 0; i < 8; ++i) {
        scale = WindowScale::ZoomedOut(scale);
        seen.push_back(scale);
    }
    EXPECT_EQ(seen, (std::vector<double>{1.0, 0.9, 0.8, 0.75, 0.67, 0.5, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(WindowScale::ZoomedOut(0.966), 0.9);
    // A fitted scale below every step stays where it is.
    EXPECT_DOUBLE_EQ(WindowScale::ZoomedOut(0.47), 0.47);
    // In then out gives the step back exactly.
    EXPECT_DOUBLE_EQ(WindowScale::ZoomedOut(WindowScale::ZoomedIn(1.0, 4.0)), 1.0);
}

} // namespace
