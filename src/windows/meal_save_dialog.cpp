// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_save_dialog.h"

#include "documents/meal_pdf_place.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

// Asks where to save a document described by a SavedDocument, which Pdf and MealFile supply. On
// acceptance, fileSelected stores the suffixed path in selected_, and finished then runs Closed,
// which hands a free name to Choose or first asks about replacing the file. The dialog is only
// hidden while that question is open, so a no can show it again, and its next closing goes through
// Closed once more.
SavedDocument MealSaveDialog::Pdf()
{
    return {QStringLiteral("Enregistrer le repas en PDF"), QStringLiteral("Documents PDF (*.pdf)"),
            &WithPdfSuffix};
}

SavedDocument MealSaveDialog::MealFile()
{
    return {QStringLiteral("Enregistrer le repas"), QStringLiteral("Repas Tavelo (*.tavelo)"),
            &WithMealFileSuffix};
}

MealSaveDialog::MealSaveDialog(QWidget* parent, const QString& proposedPath,
                               const SavedDocument& document)
    : QFileDialog(parent, document.title, proposedPath, document.filter)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // Qt would ask inside the dialog, and about the name as typed, not always the file replaced.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    // The suffix function is captured by value, so the document may be a temporary such as Pdf()
    // returns.
    connect(this, &QFileDialog::fileSelected, this,
            [this, withSuffix = document.withSuffix](const QString& path) {
                selected_ = withSuffix(path);
            });
    connect(this, &QDialog::finished, this, &MealSaveDialog::Closed);
}

void MealSaveDialog::Closed(int result)
{
    if (result != QDialog::Accepted) {
        deleteLater();
        return;
    }
    const QString path = selected_;
    const QFileInfo file(path);
    // Only an existing file raises the question; a free name, or one a folder bears, goes straight
    // to Choose.
    if (!file.exists() || file.isDir()) {
        Choose(path);
        return;
    }
    // Qt's own words and translation.
    const QString question = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?");
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), question.arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No, parentWidget());
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Escape counts as No here, so it too brings the dialog back.
    connect(box, &QMessageBox::finished, this, [this, path](int answer) {
        if (answer == QMessageBox::Yes)
            Choose(path);
        else
            open();
    });
    box->open();
}

void MealSaveDialog::Choose(const QString& path)
{
    emit pathChosen(path);
    // Deferred, because this runs inside a signal of the dialog or of its question box.
    deleteLater();
}
