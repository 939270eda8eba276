// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>

// Qt's own dialog for saving the meal's PDF, under a name that always ends in ".pdf": Qt's default
// suffix goes only to names without a dot, so "repas de M. Dupont" would be written as it is, a
// file no double-click opens. The question before a file is replaced is asked once, for the name
// that is written, and from the window the dialog came from once the dialog has closed: asked
// over the dialog, as Qt asks, its yes closed both at once, and under Wine the window manager
// then left the menu window without the keyboard. A no opens the dialog again for another name.
// The dialog deletes itself once a name is chosen or it is cancelled.
class MealPdfDialog : public QFileDialog {
    Q_OBJECT

public:
    MealPdfDialog(QWidget* parent, const QString& proposedPath);

signals:
    // The path the PDF is to be written at, its ".pdf" added; the dialog has closed.
    void pdfChosen(const QString& path);

private:
    void Closed(int result);
    void Choose(const QString& path);

    QString selected_; // the name accepted, its ".pdf" added
};
