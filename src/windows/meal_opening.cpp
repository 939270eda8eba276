// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_opening.h"

#include "core/meal_file.h"
#include "documents/meal_file_disk.h"

#include <QDir>
#include <QMessageBox>
#include <QWidget>

namespace {

// The two openers differ only in how they read the meal and which name they show; both end in
// Replay, which either calls the replayer or reports the reading's problem.
void Replay(QWidget& window, const QString& shownName, const MealFileReading& reading,
            const MealReplayer& replay)
{
    // An empty problem marks a reading that succeeded; the presses are used only then.
    if (!reading.problem.isEmpty()) {
        // The two-argument arg() fills both places in one pass, so a file name that itself
        // contains "%2" is shown as it is.
        ShowMealFailure(window, QStringLiteral("Le repas du fichier « %1 » n'a pas pu être "
                                               "ouvert : %2.")
                                    .arg(shownName, reading.problem));
        return;
    }
    replay(reading.presses);
}

} // namespace

void OpenMealFile(QWidget& window, const QString& path, const MealReplayer& replay)
{
    // Only the name shown gets native separators; the file is read at path unchanged.
    Replay(window, QDir::toNativeSeparators(path), ReadMealFileAt(path), replay);
}

void OpenMealFileContent(QWidget& window, const QString& name, const QByteArray& bytes,
                         const MealReplayer& replay)
{
    Replay(window, name, ReadMealFile(bytes), replay);
}

void ShowMealFailure(QWidget& window, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tavelo"), message,
                                QMessageBox::Ok, &window);
    box->setObjectName(QStringLiteral("MealFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
