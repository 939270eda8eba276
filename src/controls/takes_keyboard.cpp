// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes_keyboard.h"

#include <QWidget>

// Decides from the window type alone; a type outside the four listed counts as taking the
// keyboard.
bool TakesKeyboard(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}
