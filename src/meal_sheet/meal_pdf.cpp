// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_pdf.h"

#include "meal_sheet_painter.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// The system's own words come after ours: Qt gives them in English when it has no translation.
QString openFailure(const QString& path, const QString& system)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    QString reason;
    // A missing folder also fails isDir, so existence is tested first; otherwise it would be
    // reported as something that is not a folder.
    if (!folder.exists())
        reason = QStringLiteral("le dossier « %1 » n'existe pas")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!folder.isDir())
        reason = QStringLiteral("« %1 » n'est pas un dossier")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    else
        reason = QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il est en "
                                "lecture seule ou protégé)")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    return reason + QStringLiteral(" [%1]").arg(system);
}

} // namespace

// Returns an empty string on success, otherwise the French reason.
QString WriteMealPdf(const Meal& meal, const QString& path)
{
    // QSaveFile writes to a temporary file, so a file already at path stays as it was until commit
    // replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return openFailure(path, file.errorString());
    {
        // The writer writes through file, so this block ends its life before commit closes and
        // renames the file.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Tavelo"));
        writer.setTitle(QStringLiteral("Mon repas"));
        // After a failed drawing, cancelWriting makes sure the half-made page never replaces what
        // is at path.
        if (!MealSheet::Draw(writer, meal)) {
            file.cancelWriting();
            return QStringLiteral("la page n'a pas pu être dessinée");
        }
    }
    // Errors that occurred during the writes also surface here, since commit fails if any earlier
    // write did.
    if (!file.commit())
        return QStringLiteral("l'écriture du fichier a échoué, le disque est peut-être plein [%1]")
            .arg(file.errorString());
    return {};
}
