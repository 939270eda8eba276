// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layouts/control_row.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPushButton>

// A push button whose face is filled flat with its own colour, with a centred caption that wraps
// at word boundaries. Space and Enter click it when it has the focus, as on the desktop the
// layout was made for; a plain QPushButton outside a dialog ignores Enter.
class Button : public QPushButton {
    Q_OBJECT

public:
    Button(const ControlRow& row, QWidget* parent);

    // Draws the button at the window's scale, its layout's origin at origin in the window.
    void SetScale(double scale, QPoint origin);

signals:
    // The pointer moved over the button. The movement stops here: it never reaches the window
    // as movement over its background.
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const ControlRow row_;
    QColor face_;
    QFont fontAtOne_; // the one its caption is laid out in at every scale
    double scale_ = 1.0;
};
