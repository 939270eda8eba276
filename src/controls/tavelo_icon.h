// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's 32 x 32 picture, worn by both windows.
QIcon TaveloIcon();
