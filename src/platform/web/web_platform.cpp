// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "accessibility_bridge.h"
#include "clipboard.h"
#include "context_menu.h"
#include "keyboard.h"
#include "page.h"
#include "platform/bundled_fonts.h"
#include "screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdio>

namespace {

// Qt 6.4 draws no frame around a window in a page, in the Chromium tried here, though it keeps
// room for one: the menu window goes without, and the page around it is its frame.
constexpr Qt::WindowFlags Frameless = Qt::Window | Qt::FramelessWindowHint;

// The screen now shown, the page's keys, menus and clipboard go to the program, once.
void TakePageInput()
{
    static const bool taken = [] {
        WebKeyboard::Install();
        WebContextMenu::Install();
        WebClipboard::Install();
        ScreenFit::AllowPinch();
        return true;
    }();
    Q_UNUSED(taken);
}

} // namespace

namespace Platform {

DisplayChoice ChooseDisplay()
{
    ScreenFit::StartQtAtSmallestScale();
    WebClipboard::QuietPermissionQueries();
    return {}; // the page's canvas, the only display there is
}

void ReportStartFailure(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    Page::ShowStartFailure(line);
}

void HoldFixedSize(QWidget& window, QSize size)
{
    window.setFixedSize(size);
    window.setWindowFlags(Frameless);
    // The page shows this one window: the screen, which the window centres itself on, is the
    // window's size, and the page around it has the window's colour. The screen's place and
    // scale are what the page gives it, which change as the browser window resizes or zooms;
    // the window follows.
    Page::HoldScreen(size, window.palette().color(QPalette::Window), ScreenFit::SmallestScale);
    ScreenFit::Follow(window);
    TakePageInput();
    // The window on the page is drawn, not built of HTML: the page gets an accessible twin of it.
    AccessibilityBridge::Start();
}

QRect FrameGeometry(const QWidget& window)
{
    return window.frameGeometry();
}

bool ScalesWindows()
{
    return false; // the page does (ScreenFit)
}

bool TouchFirst()
{
    return Page::TouchFirst();
}

void SetFullScreen(QWidget& /*window*/, bool /*fullScreen*/, QSize /*normalSize*/)
{
    // Never asked for: the program does not scale its windows here, and the browser's full screen
    // is the page's.
}

void WatchWindows()
{
    // The page hands the keyboard on to the window below as one closes.
}

void LoadBundledFonts()
{
    BundledFonts::Load();
}

void ShowModal(std::unique_ptr<QDialog> window)
{
    // A page cannot wait in a nested event loop unless the whole program is built with
    // asyncify, which makes its WebAssembly 60 % larger (9.3 to 15.0 MiB). The window runs on
    // its own instead, and the modality set here is what keeps the other windows from taking
    // input meanwhile. Qt 6.4 shows such a window over the whole screen, its controls where
    // they belong.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window.release()->show();
}

void EndProgram()
{
    // A page cannot close its browser tab: the windows go and the page says the program ended.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    Page::AskBeforeLeaving(false); // nothing is left to lose
    Page::ShowEnded();
    QCoreApplication::exit(0);
}

bool PrintDialogPrintsToAFile()
{
    return false; // a page has no print dialog: the program saves the PDF instead
}

void HoldWork(bool held)
{
    Page::AskBeforeLeaving(held);
}

void RemoveEmptySettings(const QString& /*organisation*/)
{
    // The page opens no file dialog of Qt's: the browser's own take and give the files.
}

} // namespace Platform
