// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

// A meal's link as a QR code, for a class to scan from the projected screen: black modules on
// white, as large as the screen allows, in their quiet zone. Escape closes it; it deletes itself
// when it closes.
class MealCodeWindow : public QDialog {
    Q_OBJECT

public:
    MealCodeWindow(QWidget* parent, const QString& link);
};
