// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Gives every file dialog of the application, before it first shows, the French columns of
// FrenchFileColumns, whichever code opens it, each as wide as its heading and what it shows.
class FrenchFileDialogs : public QObject {
public:
    explicit FrenchFileDialogs(QObject* application);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
