// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

// Qt's own dialog for saving the meal's PDF, under a name that always ends in ".pdf": Qt's default
// suffix goes only to names without a dot, so "repas de M. Dupont" would be written as it is, a
// file no double-click opens. The question before a file is replaced is asked, once, for the name
// that is written. The question Tavelo asks waits for no answer: the dialog closes on a yes.
class MealPdfDialog : public QFileDialog {
    Q_OBJECT

public:
    MealPdfDialog(QWidget* parent, const QString& proposedPath);

    void accept() override;

signals:
    // The path the PDF is to be written at, its ".pdf" added; the dialog is closing.
    void pdfChosen(const QString& path);

private:
    // Closes the dialog on the name typed, which Qt is not to ask about: it is not the one
    // replaced, or the user has said yes for the one that is.
    void AcceptWithoutQuestion();
};
