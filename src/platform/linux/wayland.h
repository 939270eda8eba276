#pragma once

#include <QByteArray>

class QSize;
class QWidget;

namespace Wayland {

// Whether a compositor listens at that display name ("wayland-0", or an absolute socket path).
bool DisplayOpens(const QByteArray& name);

// A Wayland compositor that asks for a maximised or full-screen window needs a surface of exactly
// the size it configured; Qt cannot grow a window whose maximum size is fixed, and the compositor
// then ends the connection, and the program with it. So here the window has its size as a
// minimum only, takes any size the compositor configures, and asks at once to return to its
// normal state and size.
void HoldFixedSize(QWidget& window, QSize size);

} // namespace Wayland
