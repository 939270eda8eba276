// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace WindowsStart {

// Shows the line in a system message box and waits until the user closes it. It needs no Qt
// application object, since it is used when Qt could not start.
void ShowFailureBox(const QString& line);

} // namespace WindowsStart
