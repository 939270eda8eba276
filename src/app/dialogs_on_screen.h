// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the toolkit's dialogs (choosing a file, printing and the printer's properties, questions
// and messages) inside the work area of their screen, whatever the system's scale: Qt sizes them
// for a desktop screen, which on a small one at 150 % or 200 % puts their buttons off the screen.
// A dialog larger than the work area is made smaller down to its minimum, and one whose minimum
// is larger still scrolls its contents above its buttons; then it is moved inside. The program's
// own windows place themselves and are left alone.
class DialogsOnScreen : public QObject {
public:
    // Watches every dialog of the application from now on; lives as long as it.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogsOnScreen(QObject* application);

    // Makes dialog no larger than its screen's work area, and moves it inside if move.
    void Fit(QWidget& dialog, bool move);
    void Refit(const QPointer<QWidget>& dialog);

    bool fitting_ = false;              // the fit's own resizing and moving are not fitted again
    QList<QPointer<QWidget>> unframed_; // dialogs shown whose frame is not known yet
};
