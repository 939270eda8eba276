// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <cstdio>

// The fonts live in the program's resources; this makes them known. Qt's macro declares the
// resources' own function where it stands, so this stands outside any namespace.
static void InitFontResources()
{
    Q_INIT_RESOURCE(web_fonts);
}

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
    // Qt draws a title bar's close button in a page only for a window with a system menu.
    window.setWindowFlag(Qt::WindowSystemMenuHint);
    // The page shows this one window: the screen is the window with its frame, and the page
    // around it has the window's colour. The screen takes its new size a moment later, and the
    // window, placed on the old one, is put back on it then and whenever it is shown.
    window.winId();
    QWindow* const handle = window.windowHandle();
    Page::HoldScreen(size.grownBy(handle->frameMargins()),
                     window.palette().color(QPalette::Window));
    const auto fill = [&window] {
        if (const QScreen* screen = window.screen())
            window.move(screen->geometry().topLeft());
    };
    QObject::connect(handle, &QWindow::visibleChanged, &window, fill);
    QObject::connect(handle, &QWindow::screenChanged, &window, fill);
    if (QScreen* screen = window.screen())
        QObject::connect(screen, &QScreen::geometryChanged, &window, fill);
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
    // asyncify, which makes it much larger and slower. The window runs on its own instead, and
    // the modality set here is what keeps the other windows from taking input meanwhile.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window.release()->show();
}

void EndProgram()
{
    // A page cannot close its browser tab: the windows go and the page says the program ended.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    Page::ShowEnded();
    QCoreApplication::exit(0);
}

} // namespace Platform
