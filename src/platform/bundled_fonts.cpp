// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundled_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>

// Qt's macro declares the resources' own function where it stands, so this stands outside any
// namespace.
static void InitFontResources()
{
    Q_INIT_RESOURCE(bundled_fonts);
}

namespace BundledFonts {

void Load()
{
    InitFontResources();
    const QDir fonts(QStringLiteral(":/tavelo-fonts"));
    for (const QString& name : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

} // namespace BundledFonts
