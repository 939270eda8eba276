// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "platform/bundled_fonts.h"
#include "start_failure_box.h"
#include "taskbar_owner.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QWidget>

#include <cmath>
#include <cstdio>

#include <dwmapi.h>
#include <windows.h>

namespace Platform {

DisplayChoice ChooseDisplay()
{
    // Windows always has its desktop. DISPLAY and the like mean nothing here; under Wine they
    // are inherited from Unix and must not count.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    // Text through FreeType, as on Linux, so that it is laid out and drawn alike: captions wrap
    // at the same words and the sentences' runs of spaces leave room for their boxes. GDI would
    // not do: Wine's draws no ink at all for some glyphs of small hinted fonts (the capital I of
    // Liberation Sans at 8.25 points).
    return {"windows:fontengine=freetype", {}};
}

void ReportStartFailure(const QString& line)
{
    // A GUI program has no console of its own, but one started from a console shares it.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    WindowsStart::ShowFailureBox(line);
}

void HoldFixedSize(QWidget& window, QSize size)
{
    // Equal minimum and maximum: Qt then gives the frame no sizing border and no maximise.
    window.setFixedSize(size);
}

QRect FrameGeometry(const QWidget& window)
{
    // Qt 6.4 takes from the frame it reports the resize borders Windows 10 leaves transparent,
    // whether or not the system has them: under Wine, which draws thin borders and none
    // transparent, its frame comes out narrower than the client area and short by the bottom
    // border, and a window fitted to it runs off the work area. The frame is read from the
    // system instead: its visible bounds where the desktop composes them, else the whole window.
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window.isVisible())
        return window.frameGeometry();
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    if (FAILED(DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)) &&
        !GetWindowRect(handle, &outer))
        return window.frameGeometry();
    RECT client{};
    GetClientRect(handle, &client);
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    // Rounded up: a frame counted short is what lets the window run off the work area.
    const double ratio = window.devicePixelRatioF();
    const auto logical = [ratio](LONG pixels) {
        return static_cast<int>(std::ceil(static_cast<double>(pixels) / ratio));
    };
    return window.geometry().adjusted(-logical(origin.x - outer.left),
                                      -logical(origin.y - outer.top),
                                      logical(outer.right - (origin.x + client.right)),
                                      logical(outer.bottom - (origin.y + client.bottom)));
}

bool ScalesWindows()
{
    return true;
}

bool TouchFirst()
{
    return false; // a desktop's windows are pointed at with a mouse
}

void SetFullScreen(QWidget& window, bool fullScreen, QSize normalSize)
{
    if (fullScreen) {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.showFullScreen();
    } else {
        window.showNormal();
        HoldFixedSize(window, normalSize);
    }
}

void WatchWindows()
{
    // Windows hands the keyboard on to the window below as one closes.
}

void LoadBundledFonts()
{
    BundledFonts::Load();
    // Linux's defaults, which its font configuration gives: DejaVu Sans at 9 points for Qt's own
    // menus and dialogs, and for every font light hinting (vertical only, which keeps the glyphs'
    // own advances) and grey antialiasing. Qt's FreeType on Windows would hint fully, rounding
    // every advance, and follow ClearType. Every font the windows make starts from this one and
    // keeps these two settings.
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    QApplication::setFont(font);
}

void ShowModal(std::unique_ptr<QDialog> window)
{
    // Unowned, the window would go under the menu window at the first click on it.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        WindowsTaskbar::OwnByActiveWindow(*window);
    window->exec();
}

bool PrintDialogPrintsToAFile()
{
    // The system's own print dialog offers the printers installed, and nothing without one.
    return false;
}

void RemoveEmptySettings(const QString& organisation)
{
    // Qt makes the organisation's key as it opens it to read, so an empty one is always there.
    const QString software = QStringLiteral("HKEY_CURRENT_USER\\Software");
    if (QSettings(software + QLatin1Char('\\') + organisation, QSettings::NativeFormat)
            .allKeys()
            .isEmpty())
        QSettings(software, QSettings::NativeFormat).remove(organisation);
}

} // namespace Platform
