// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

// Sends a window of fixed size back to its normal state, and to its size, whenever the window
// manager or the compositor has given it others. An X11 window manager may still make a window
// of fixed size full-screen. A Wayland compositor that configures a maximised or full-screen
// state needs a surface of exactly the size it asked for, or it ends the connection, and the
// program with it; so on Wayland the window holds its size as a minimum only, takes what it is
// configured with, and asks at once to go back. A tiling window manager gives its own size back
// to every request: after a few answers within a second, the keeper leaves the window as the
// manager wants it.
class SizeKeeper : public QObject {
    Q_OBJECT // found again among the window's children by its type

public:
    // Watches the window for as long as the window lives.
    SizeKeeper(QWidget& window, QSize size);

    // The size to keep from now on.
    void Hold(QSize size)
    {
        size_ = size;
        answered_ = 0;
    }
    // While allowed, the full-screen state the program asked for stays. Refused again, the state
    // is left as one the desktop gave.
    void AllowFullScreen(bool allowed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On Wayland Qt draws the title bar itself, in the window's buffer: when it comes back after
    // full screen the buffer is made again, and Qt repaints only the controls it knows to have
    // changed; the opaque ones it leaves as the new buffer was, black.
    void RepaintEveryControl();

    static constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;

    QWidget& window_;
    QSize size_;
    bool fullScreenAllowed_ = false;
    // A maximised or full-screen state has been left here but not yet where it was given: Qt
    // changes a window's state at once when asked, long before the compositor agrees, and until
    // then the surface must keep the size it was configured with.
    bool leaving_ = false;
    QMargins frame_; // the title bar and borders the window was last drawn with
    // Foreign sizes answered in a row, each within a second of the one before.
    static constexpr int MostAnswers = 3;
    static constexpr qint64 InARowMs = 1000;
    int answered_ = 0;
    QElapsedTimer lastAnswer_;
};
