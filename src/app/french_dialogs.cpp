// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_dialogs.h"

#include "forgetful_file_dialogs.h"
#include "french_file_dialogs.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

// Qt's macro declares the resource's own function where it stands, so this stands outside any
// namespace.
static void InitOwnTranslation()
{
    Q_INIT_RESOURCE(tavelo_qt_fr);
}

namespace {

// Installs the translation file name in folder, for as long as the application lives; false when
// it cannot be read.
bool Install(const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return false;
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

bool UseFrenchDialogs(const QString& qtTranslations)
{
    // A desktop's own file dialog (GTK's, KDE's, Windows') follows the session's language, which
    // may be English; Qt's follows the translation below.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Loaded by its full name rather than by the session's locale: the program speaks French to
    // everyone, and the dialogs within it must too.
    if (!Install(QStringLiteral("qtbase_fr"), qtTranslations))
        return false;
    // What Qt's French lacks, installed after it: the translator installed last is asked first.
    InitOwnTranslation();
    Install(QStringLiteral("tavelo_qt_fr"), QStringLiteral(":/tavelo-qt-fr"));
    // The files' types in the file dialog follow the default locale's languages, their sizes and
    // dates FrenchFileColumns. The meal's figures take their separator from the system's locale,
    // which this leaves as it is.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    new FrenchFileDialogs(QCoreApplication::instance()); // it lives as long as the application
    new ForgetfulFileDialogs(QCoreApplication::instance());
    return true;
}
