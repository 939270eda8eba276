// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "display_choice.h"
#include "last_frames_at_quit.h"
#include "qt64_wayland.h"
#include "size_keeper.h"
#include "unmap_before_hide.h"
#include "wayland.h"
#include "x11.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace Platform {

namespace {

bool OnWayland() // "wayland", "wayland-egl"...
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

DisplayChoice ChooseDisplay()
{
    const LinuxDisplay::Environment environment{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                                                qgetenv("WAYLAND_DISPLAY")};
    return LinuxDisplay::Choose(environment, [](LinuxDisplay::Kind kind, const QByteArray& name) {
        return kind == LinuxDisplay::Kind::X11 ? X11::DisplayOpens(name)
                                               : Wayland::DisplayOpens(name);
    });
}

void ReportStartFailure(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void HoldFixedSize(QWidget& window, QSize size)
{
    if (OnWayland()) {
        // A client can neither read nor set where its window is: a compositor keeps the corner
        // where it is as the window grows, past the output's edge. Shown again, the window is
        // placed afresh, on the output where it fits.
        const bool grows = window.isVisible() && !window.isFullScreen() &&
                           (size.width() > window.width() || size.height() > window.height());
        // Qt cannot give a surface whose maximum size is fixed the size a compositor configures.
        window.setMinimumSize(size);
        window.resize(size);
        if (grows) {
            window.hide();
            window.show();
        }
    } else {
        window.setFixedSize(size); // the window manager reads the equal minimum and maximum
        // At a fractional system scale Qt gives the window manager a resize step of two pixels,
        // which a window manager counts from the base size: from the size itself, no step is
        // taken, and the size is the same whichever size it was before.
        window.setBaseSize(size);
    }
    if (auto* keeper = window.findChild<SizeKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->Hold(size);
    else
        new SizeKeeper(window, size);
}

QRect FrameGeometry(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!OnWayland() || handle == nullptr)
        return window.frameGeometry();
    // The title bar Qt draws itself, as it is now: the widget's idea of it lags after full
    // screen. A compositor tells its clients neither their place nor its panels: the output
    // less a panel as tall as the title bar and borders is what the window can count on.
    const QMargins frame = handle->frameMargins();
    return handle->frameGeometry().adjusted(0, -frame.top() - frame.bottom(), 0, 0);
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
    auto* keeper = window.findChild<SizeKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    if (fullScreen) {
        if (keeper != nullptr)
            keeper->AllowFullScreen(true);
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.showFullScreen();
        return;
    }
    if (keeper != nullptr)
        keeper->AllowFullScreen(false);
    window.showNormal();
    HoldFixedSize(window, normalSize);
}

void WatchWindows()
{
#if TAVELO_QT64_WAYLAND
    if (OnWayland()) {
        UnmapBeforeHide::Install();
        LastFramesAtQuit::Install();
    }
#endif
}

QString QtTranslationsFolder()
{
    // Debian's qt6-translations-l10n, which the package depends on.
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void LoadBundledFonts()
{
    // The system's font configuration finds the fonts the program depends on.
}

void ShowModal(std::unique_ptr<QDialog> window)
{
    window->exec();
}

bool PrintDialogPrintsToAFile()
{
    return true; // Qt's own print dialog, which always offers a PDF file
}

void RemoveEmptySettings(const QString& organisation)
{
    const QString file = QSettings(QSettings::UserScope, organisation).fileName();
    if (QSettings(file, QSettings::IniFormat).allKeys().isEmpty())
        QFile::remove(file);
}

} // namespace Platform
