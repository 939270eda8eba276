// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>

// What a save dialog saves: its title, its file type and the suffix every name gets.
struct SavedDocument {
    QString title;  // "Enregistrer le repas en PDF"
    QString filter; // "Documents PDF (*.pdf)"
    QString (*withSuffix)(const QString& path);
};

// Qt's own dialog for saving the meal's PDF or its file, under a name that always ends in the
// document's suffix, ".pdf" or ".tavelo": Qt's default suffix goes only to names without a dot,
// so "repas de M. Dupont" would be written as it is, a file no double-click opens. The question
// before a file is replaced is asked once, for the name that is written, and from the window the
// dialog came from once the dialog has closed: asked over the dialog, as Qt asks, its yes closed
// both at once, and under Wine the window manager then left the menu window without the keyboard. A
// no opens the dialog again for another name. The dialog deletes itself once a name is chosen or it
// is cancelled.
class MealSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    MealSaveDialog(QWidget* parent, const QString& proposedPath, const SavedDocument& document);

    // The PDF of the meal, repas.pdf.
    static SavedDocument Pdf();
    // The meal's own file, repas.tavelo.
    static SavedDocument MealFile();

signals:
    // The path the document is to be written at, its suffix added; the dialog has closed.
    void pathChosen(const QString& path);

private:
    void Closed(int result);
    void Choose(const QString& path);

    QString selected_; // the name accepted, its suffix added
};
