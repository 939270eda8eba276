// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace X11 {

// Whether an X server answers at that display name (":0"; empty: the default).
bool DisplayOpens(const QByteArray& name);

} // namespace X11
