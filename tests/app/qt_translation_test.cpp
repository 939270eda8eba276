// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/french_dialogs.h"
#include "qstring_printer.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Qt's own words as its dialogs ask for them, in French: the translation the test run loaded at
// its start, as the program does, whatever the locale.
TEST(QtTranslationTest, QtsDialogsAskForFrenchWords)
{
    const std::vector<std::array<const char*, 3>> words = {
        {"QFileDialog", "Look in:", "Voir dans :"},
        {"QFileDialog", "File &name:", "&Nom de fichier :"},
        {"QPlatformTheme", "&Yes", "&Oui"},
        {"QPlatformTheme", "Cancel", "Annuler"},
        {"QPrintDialog", "Print to File (PDF)", "Imprimer dans un fichier (PDF)"},
    };
    for (const auto& [context, english, french] : words)
        EXPECT_EQ(QCoreApplication::translate(context, english), QString::fromUtf8(french))
            << english;
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

// Without the file the program goes on, Qt's dialogs in whatever they spoke before.
TEST(QtTranslationTest, AMissingTranslationChangesNothing)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const qsizetype translators = qApp->findChildren<QTranslator*>().size();
    EXPECT_FALSE(UseFrenchDialogs(empty.path()));
    EXPECT_EQ(qApp->findChildren<QTranslator*>().size(), translators);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              QStringLiteral("Voir dans :"));
}

} // namespace
