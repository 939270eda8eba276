// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_dialogs.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <memory>

bool UseFrenchDialogs(const QString& qtTranslations)
{
    // A desktop's own file dialog (GTK's, KDE's, Windows') follows the session's language, which
    // may be English; Qt's follows the translation below.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Loaded by its full name rather than by the session's locale: the program speaks French to
    // everyone, and the dialogs within it must too.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_fr"), qtTranslations))
        return false;
    translator->setParent(QCoreApplication::instance()); // it lives as long as the application
    return QCoreApplication::installTranslator(translator.release());
}
