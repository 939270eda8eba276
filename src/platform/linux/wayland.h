// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace Wayland {

// Whether a compositor listens at that display name ("wayland-0", or an absolute socket path).
bool DisplayOpens(const QByteArray& name);

} // namespace Wayland
