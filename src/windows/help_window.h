// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

// A small window that explains the menu window part by part, for pupils and for a teacher who
// projects the program. Escape or its button closes it; it is gone once closed.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

private:
    // Sized for the whole text where the work area of the parent's screen allows.
    void FitScreen(QScrollArea& scroll, const QLabel& text, const QWidget* parent);
};
