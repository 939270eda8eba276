// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_choice.h"

namespace LinuxDisplay {

namespace {

// What libwayland-client connects to when WAYLAND_DISPLAY is not set.
constexpr char DefaultWaylandDisplay[] = "wayland-0";

QString Named(Kind kind, const QByteArray& name)
{
    if (name.isEmpty()) // only X11 has no default name
        return QStringLiteral("l'écran X11 (DISPLAY n'est pas défini)");
    // The two-argument arg fills both places in one pass, so a percent sign inside the display
    // name is not taken for a placeholder.
    return QStringLiteral("l'écran %1 «\u00a0%2\u00a0»")
        .arg(kind == Kind::X11 ? QStringLiteral("X11") : QStringLiteral("Wayland"),
             QString::fromLocal8Bit(name));
}

QString CannotOpen(const QString& displays)
{
    return QStringLiteral("Tavelo : impossible d'ouvrir %1.").arg(displays);
}

// The hyphen matters: "wayland-egl" matches, while a list such as "wayland;xcb" does not and is
// left to Qt.
bool IsWaylandPlugin(const QByteArray& platform)
{
    return platform == "wayland" || platform.startsWith("wayland-");
}

} // namespace

// In the result, the first value is the plugin to select and the second the error to report. Both
// empty means that Qt goes ahead with the user's own setting.
Platform::DisplayChoice Choose(const Environment& environment, const Probe& opens)
{
    const QByteArray& platform = environment.qtPlatform;
    if (platform == "xcb") {
        if (opens(Kind::X11, environment.x11Display))
            return {};
        return {{}, CannotOpen(Named(Kind::X11, environment.x11Display))};
    }
    if (IsWaylandPlugin(platform)) {
        // Probing the default name tests the display the client library would really use, and lets
        // the error message name it.
        const QByteArray name = environment.waylandDisplay.isEmpty()
                                    ? QByteArray(DefaultWaylandDisplay)
                                    : environment.waylandDisplay;
        if (opens(Kind::Wayland, name))
            return {};
        return {{}, CannotOpen(Named(Kind::Wayland, name))};
    }
    if (!platform.isEmpty())
        return {}; // offscreen, a list, or another plugin: Qt says whether it has it

    // With neither variable set there is nothing to probe, and the message names the variables
    // instead of a display.
    if (environment.x11Display.isEmpty() && environment.waylandDisplay.isEmpty())
        return {{},
                QStringLiteral("Tavelo : aucun écran n'est disponible (ni DISPLAY, ni "
                               "WAYLAND_DISPLAY, ni QT_QPA_PLATFORM n'est défini).")};
    const bool hasX11 = !environment.x11Display.isEmpty();
    const bool hasWayland = !environment.waylandDisplay.isEmpty();
    // X11 is probed first, and Wayland only if X11 is unset or does not answer. With DISPLAY ":0"
    // dead and WAYLAND_DISPLAY "wayland-1" answering, the result is "wayland".
    if (hasX11 && opens(Kind::X11, environment.x11Display))
        return {"xcb", {}};
    if (hasWayland && opens(Kind::Wayland, environment.waylandDisplay))
        return {"wayland", {}};
    // Both displays were set and both failed, so one message names the two, joined by "ni".
    if (hasX11 && hasWayland)
        return {{},
                CannotOpen(Named(Kind::X11, environment.x11Display) + QStringLiteral(" ni ") +
                           Named(Kind::Wayland, environment.waylandDisplay))};
    // Exactly one variable is set here, since the cases of none and both have returned; the name
    // passed to Named is therefore never empty.
    return {{},
            hasX11 ? CannotOpen(Named(Kind::X11, environment.x11Display))
                   : CannotOpen(Named(Kind::Wayland, environment.waylandDisplay))};
}

} // namespace LinuxDisplay
