// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_file_disk.h"

#include "whole_file.h"

#include <QFile>
#include <QFileInfo>

// Carries meals between the disk and the text format of the core. Writing keeps only the rows'
// names, from which a meal can be composed again; reading turns each failure into a French problem
// with no presses.
QString WriteMealFile(const Meal& meal, const QString& path)
{
    return WriteWholeFile(path, MealFileBytes(meal.rows));
}

MealFileReading ReadMealFileAt(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("ce fichier n'existe pas")};
    if (info.isDir())
        return {{}, QStringLiteral("c'est un dossier, pas un fichier")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("ce fichier ne peut pas être lu (il est protégé, ou ouvert "
                               "dans un autre programme)")};
    // One byte more than a meal may have tells a file too large without reading it all.
    const QByteArray bytes = file.read(MealFileMaxBytes + 1);
    // Checked before parsing, because read returns what it got before an error, and a meal cut at
    // a line's end would pass for a shorter one.
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("ce fichier n'a pas pu être lu jusqu'au bout")};
    return ReadMealFile(bytes);
}
