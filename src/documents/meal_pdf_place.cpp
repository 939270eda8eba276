// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_pdf_place.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Builds the paths proposed for a saved meal, a fixed name in the documents folder, and completes
// a path with its format's suffix. Nothing here creates a folder or looks for an existing file.
QString InDocuments(const QString& name)
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Also true of an empty location, so the home folder then serves.
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return QDir(documents).filePath(name);
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    // "Repas.PDF" stays as it is, while "repas.txt" becomes "repas.txt.pdf".
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

} // namespace

QString MealPdfName()
{
    return QStringLiteral("repas.pdf");
}

QString ProposedMealPdfPath()
{
    return InDocuments(MealPdfName());
}

QString WithPdfSuffix(const QString& path)
{
    return WithSuffix(path, QStringLiteral(".pdf"));
}

QString MealFileName()
{
    return QStringLiteral("repas.tavelo");
}

QString ProposedMealFilePath()
{
    return InDocuments(MealFileName());
}

QString WithMealFileSuffix(const QString& path)
{
    return WithSuffix(path, QStringLiteral(".tavelo"));
}
