// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_pdf_place.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Proposes a name and a folder for the meal's PDF and completes a path with its suffix; it works
// on paths alone and creates nothing.
QString MealPdfName()
{
    return QStringLiteral("repas.pdf");
}

QString ProposedMealPdfPath()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location fails this test too.
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return QDir(documents).filePath(MealPdfName());
}

QString WithPdfSuffix(const QString& path)
{
    const QString suffix = QStringLiteral(".pdf");
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}
