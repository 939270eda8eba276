// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_pdf_dialog.h"

#include "documents/meal_pdf_place.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

MealPdfDialog::MealPdfDialog(QWidget* parent, const QString& proposedPath)
    : QFileDialog(parent, QStringLiteral("Enregistrer le repas en PDF"), proposedPath,
                  QStringLiteral("Documents PDF (*.pdf)"))
{
    setAcceptMode(QFileDialog::AcceptSave);
    connect(this, &QFileDialog::fileSelected, this,
            [this](const QString& path) { emit pdfChosen(WithPdfSuffix(path)); });
}

void MealPdfDialog::accept()
{
    const QString typed = selectedFiles().value(0);
    const QString written = WithPdfSuffix(typed);
    // A folder's name opens that folder, and for a name that has its ".pdf" Qt asks itself.
    const QFileInfo file(written);
    if (typed.isEmpty() || QFileInfo(typed).isDir() || written == typed) {
        QFileDialog::accept();
        return;
    }
    if (!file.exists() || file.isDir()) {
        AcceptWithoutQuestion();
        return;
    }
    // Qt would ask about the name as typed, which is not the file replaced: the question is
    // asked here for the file written, in Qt's own words and translation.
    const QString question = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?");
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), question.arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Yes)
            AcceptWithoutQuestion();
    });
    box->open();
}

void MealPdfDialog::AcceptWithoutQuestion()
{
    setOption(QFileDialog::DontConfirmOverwrite, true);
    QFileDialog::accept();
    setOption(QFileDialog::DontConfirmOverwrite, false);
}
