// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt64_wayland.h"

#if TAVELO_QT64_WAYLAND

#include <QHash>
#include <QObject>

// On Wayland, as the event loop ends, waits until the compositor has answered the last frame of
// every window shown, so that none is torn down while its answer is on its way. Qt 6.4 takes
// the compositor's "frame done" on a thread of its own, where it destroys the frame callback;
// destroying a window on the main thread destroys that same callback if it is still set. When
// the answer comes just as the program quits, both threads destroy it, and libwayland aborts
// (wl_proxy_unref: "proxy->refcount > 0" failed, exit status -6). Qt delivers a window's update
// request only once no frame of it is awaited, and only after the frame thread is done with the
// callback: that request is the sign waited for here. Meanwhile, and until the program ends,
// every update request is kept from the windows and widgets, so that none draws a new frame.
class LastFramesAtQuit : public QObject {
    Q_OBJECT

public:
    // From now on, for the life of the application.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LastFramesAtQuit(QObject* application);

    void Settle();

    QHash<QObject*, int> roundsLeft_; // the windows waited for: their update requests to come
};

#endif
