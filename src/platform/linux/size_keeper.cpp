// SPDX-License-Identifier: GPL-3.0-or-later
#include "size_keeper.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

SizeKeeper::SizeKeeper(QWidget& window, QSize size)
    : QObject(&window)
    , window_(window)
    , size_(size)
{
    window.installEventFilter(this);
}

void SizeKeeper::AllowFullScreen(bool allowed)
{
    fullScreenAllowed_ = allowed;
    // The surface keeps its full-screen size until the compositor has agreed to the normal state.
    if (!allowed && (window_.windowState() & Qt::WindowFullScreen))
        leaving_ = true;
}

bool SizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == &window_ && window_.windowHandle() != nullptr)
        window_.windowHandle()->installEventFilter(this);
    if (event->type() == QEvent::Expose && watched == window_.windowHandle()) {
        // Before the window repaints what the expose asks for.
        const QMargins frame = window_.windowHandle()->frameMargins();
        if (frame != frame_)
            RepaintEveryControl();
        frame_ = frame;
        return false;
    }
    if (watched != &window_ || fullScreenAllowed_)
        return false;
    if (event->type() == QEvent::WindowStateChange && (window_.windowState() & Stretched)) {
        leaving_ = true;
        // After the configure that brought the state has been answered, not inside it.
        QMetaObject::invokeMethod(
            &window_, [this] { window_.setWindowState(window_.windowState() & ~Stretched); },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::Resize) {
        if (leaving_) {
            leaving_ = window_.size() != size_; // the normal size is back
        } else if (!(window_.windowState() & (Stretched | Qt::WindowMinimized)) &&
                   window_.size() != size_) {
            if (!lastAnswer_.isValid() || lastAnswer_.elapsed() > InARowMs)
                answered_ = 0;
            if (answered_ < MostAnswers) {
                ++answered_;
                lastAnswer_.start();
                QMetaObject::invokeMethod(
                    &window_, [this] { window_.resize(size_); }, Qt::QueuedConnection);
            }
        }
    }
    return false;
}

void SizeKeeper::RepaintEveryControl()
{
    window_.update();
    for (QWidget* control : window_.findChildren<QWidget*>())
        control->update();
}
