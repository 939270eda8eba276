// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_fit.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <emscripten.h>

namespace {

void Refit(const QScreen& screen)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (!window->isVisible() || handle == nullptr || handle->screen() != &screen)
            continue;
        // The widget keeps its geometry in its own pixels through a change of scale; Qt's
        // window, kept in the screen's, is given it again.
        handle->setGeometry(window->geometry());
        // The window's own update leaves out its opaque children, which Qt takes for drawn
        // already, though the picture they were drawn on has gone: each is asked.
        window->update();
        for (QWidget* child : window->findChildren<QWidget*>())
            child->update();
    }
}

// clang-format off
EM_JS(void, tavelo_allow_pinch, (), {
    const container = Module["qtContainerElements"][0];
    // Qt cancels every touch on its canvas, which keeps the browser from zooming. The page's
    // style leaves only pinches to the browser (touch-action), so the cancel is not needed:
    // Qt's is made to do nothing, and Qt still has every touch.
    for (const kind of ["touchstart", "touchmove"])
        container.addEventListener(kind, (event) => {
            event.preventDefault = () => {};
        }, true);
});
// clang-format on

} // namespace

namespace ScreenFit {

void StartQtAtSmallestScale()
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(SmallestScale));
}

void AllowPinch()
{
    tavelo_allow_pinch();
}

void Follow(QWidget& window)
{
    QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    QObject::connect(screen, &QScreen::geometryChanged, &window,
                     [&window, screen](const QRect& area) {
                         window.move(area.topLeft());
                         Refit(*screen);
                     });
    // Sent each time the page sets the scale, also when only the zoom changed.
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &window,
                     [screen] { Refit(*screen); });
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's wasm platform drops a click whose place in the screen's pixels lies beyond the
    // window's size in its own, as if the two were one: above scale 1, the window's right and
    // bottom parts. A window holding the pointer gets every click: the one that takes input, on
    // top, holds it. Built with another Qt, the web's clicks at the window's far corner (its
    // test at scale 2) show whether that one needs it too.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &window, [](QWindow* focused) {
        if (focused != nullptr)
            focused->setMouseGrabEnabled(true);
    });
#endif
}

} // namespace ScreenFit
