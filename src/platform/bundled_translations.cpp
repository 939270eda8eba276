// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QString>

// Windows and the browser have no Qt translations of their own: Debian's French one travels
// inside the program, as a resource. Qt's macro declares the resource's own function where it
// stands, so this stands outside any namespace.
static void InitTranslationResources()
{
    Q_INIT_RESOURCE(qt_translations);
}

namespace Platform {

QString QtTranslationsFolder()
{
    InitTranslationResources();
    return QStringLiteral(":/tavelo-translations");
}

} // namespace Platform
