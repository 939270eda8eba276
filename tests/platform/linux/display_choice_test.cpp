// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/display_choice.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using LinuxDisplay::Kind;

// Rows fill these members by position, so their order here is part of the table. The environment's
// three values run the same way: the user's Qt platform, DISPLAY, WAYLAND_DISPLAY.
struct Case {
    const char* what;
    LinuxDisplay::Environment environment;
    // A probe not listed here fails. A row may list a display that must not be tried: "user's xcb,
    // gone" has a Wayland display that answers, yet expects the X11 problem.
    std::set<std::string> answering; // "x11:NAME" or "wayland:NAME"
    // Empty when the user has named a platform, and when no display opens.
    QByteArray platform;             // what Qt is told to start
    QString problem;
    // Compared whole, so one probe too many fails the row; empty means that nothing may be probed.
    std::vector<std::string> tried; // in order
};

const QString NoDisplay = QStringLiteral("Tavelo : aucun écran n'est disponible (ni DISPLAY, ni "
                                         "WAYLAND_DISPLAY, ni QT_QPA_PLATFORM n'est défini).");

// Decoded as UTF-8 because the callers pass accents and no-break spaces.
QString Cannot(const char* displays)
{
    return QStringLiteral("Tavelo : impossible d'ouvrir ") + QString::fromUtf8(displays) +
           QLatin1Char('.');
}

// No display is opened: a callback answers each probe from the row and records it, so the table
// checks both the choice and the path to it.
TEST(DisplayChoice, TableOfEnvironments)
{
    const std::vector<Case> cases = {
        {"nothing at all", {}, {}, {}, NoDisplay, {}},
        {"X11 alone", {{}, ":0", {}}, {"x11::0"}, "xcb", {}, {"x11::0"}},
        {"Wayland alone",
         {{}, {}, "wayland-0"},
         {"wayland:wayland-0"},
         "wayland",
         {},
         {"wayland:wayland-0"}},
        {"both: XWayland first",
         {{}, ":0", "wayland-0"},
         {"x11::0", "wayland:wayland-0"},
         "xcb",
         {},
         {"x11::0"}},
        {"both, X11 gone",
         {{}, ":99", "wayland-0"},
         {"wayland:wayland-0"},
         "wayland",
         {},
         {"x11::99", "wayland:wayland-0"}},
        {"X11 gone", {{}, ":99", {}}, {}, {}, Cannot("l'écran X11 «\u00a0:99\u00a0»"), {"x11::99"}},
        {"Wayland gone",
         {{}, {}, "nope"},
         {},
         {},
         Cannot("l'écran Wayland «\u00a0nope\u00a0»"),
         {"wayland:nope"}},
        {"both gone",
         {{}, ":99", "nope"},
         {},
         {},
         Cannot("l'écran X11 «\u00a0:99\u00a0» ni l'écran Wayland «\u00a0nope\u00a0»"),
         {"x11::99", "wayland:nope"}},
        {"user's xcb", {"xcb", ":0", "wayland-0"}, {"x11::0"}, {}, {}, {"x11::0"}},
        {"user's xcb, gone",
         {"xcb", ":99", "wayland-0"},
         {"wayland:wayland-0"},
         {},
         Cannot("l'écran X11 «\u00a0:99\u00a0»"),
         {"x11::99"}},
        {"user's xcb, no DISPLAY",
         {"xcb", {}, {}},
         {},
         {},
         Cannot("l'écran X11 (DISPLAY n'est pas défini)"),
         {"x11:"}},
        {"user's wayland over X11",
         {"wayland", ":0", "wayland-1"},
         {"wayland:wayland-1"},
         {},
         {},
         {"wayland:wayland-1"}},
        {"user's wayland-egl, default socket",
         {"wayland-egl", {}, {}},
         {"wayland:wayland-0"},
         {},
         {},
         {"wayland:wayland-0"}},
        {"user's wayland, gone",
         {"wayland", {}, {}},
         {},
         {},
         Cannot("l'écran Wayland «\u00a0wayland-0\u00a0»"),
         {"wayland:wayland-0"}},
        {"offscreen: nothing to open", {"offscreen", {}, {}}, {}, {}, {}, {}},
        {"a plugin Qt judges", {"foo", ":0", {}}, {"x11::0"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // All rows share the checks below, so a failure needs the row's name.
        SCOPED_TRACE(c.what);
        std::vector<std::string> tried;
        const Platform::DisplayChoice choice =
            LinuxDisplay::Choose(c.environment, [&](Kind kind, const QByteArray& name) {
                // The name keeps its own colon: ":0" gives "x11::0", and an unset DISPLAY gives
                // "x11:".
                const std::string probe =
                    (kind == Kind::X11 ? "x11:" : "wayland:") + name.toStdString();
                // Recorded before the answer, so failed probes count too: "both, X11 gone" expects
                // "x11::99", then "wayland:wayland-0".
                tried.push_back(probe);
                return c.answering.count(probe) > 0;
            });
        EXPECT_EQ(choice.qtPlatform, c.platform);
        EXPECT_EQ(choice.problem, c.problem);
        EXPECT_EQ(tried, c.tried);
    }
}

} // namespace
