// SPDX-License-Identifier: GPL-3.0-or-later
#include "tavelo_icon.h"

#include <QPixmap>

#include "icon/tavelo.xpm"

// Builds the icon once, on the first call, which needs an existing QGuiApplication.
QIcon TaveloIcon()
{
    static const QIcon icon{QPixmap(tavelo_xpm)};
    return icon;
}
