// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "top_windows.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

// Answers each question as it shows, whichever asks it, and keeps what each one asked and its
// title. Qt's own questions wait for their answer within the key press or the click that opens
// them, so they are watched from a timer.
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            QMessageBox* box = Shown<QMessageBox>();
            if (box == nullptr || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            asked << box->text();
            titles << box->windowTitle();
            // Clicked once this tick is over: a timer does not fire again inside its own tick,
            // and the answer may open Qt's question, which waits for its answer there.
            QMetaObject::invokeMethod(box->button(answer), &QAbstractButton::click,
                                      Qt::QueuedConnection);
        });
        timer_.start(10);
    }

    QStringList asked;
    QStringList titles;

private:
    QTimer timer_;
};
