// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "clipboard.h"
#include "context_menu.h"
#include "keyboard.h"
#include "page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <cstdio>

// The fonts live in the program's resources; this makes them known. Qt's macro declares the
// resources' own function where it stands, so this stands outside any namespace.
static void InitFontResources()
{
    Q_INIT_RESOURCE(web_fonts);
}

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
        return true;
    }();
    Q_UNUSED(taken);
}

} // namespace

namespace Platform {

DisplayChoice ChooseDisplay()
{
    return {}; // the page's canvas, the only display there is
}

void ReportStartFailure(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    Page::ShowStartFailure(line);
}

void KeepOutOfTaskbar(QWidget&)
{
    // A page has no taskbar.
}

void HoldFixedSize(QWidget& window, QSize size)
{
    window.setFixedSize(size);
    window.setWindowFlags(Frameless);
    // The page shows this one window: the screen, which the window centres itself on, is the
    // window's size, and the page around it has the window's colour. The screen's place is
    // where the page puts it, which moves as the browser window resizes; the window follows.
    Page::HoldScreen(size, window.palette().color(QPalette::Window));
    TakePageInput();
    if (QScreen* screen = window.screen())
        QObject::connect(screen, &QScreen::geometryChanged, &window,
                         [&window](const QRect& area) { window.move(area.topLeft()); });
}

void LoadBundledFonts()
{
    InitFontResources();
    const QDir fonts(QStringLiteral(":/tavelo-fonts"));
    for (const QString& name : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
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

void HoldWork(bool held)
{
    Page::AskBeforeLeaving(held);
}

} // namespace Platform
