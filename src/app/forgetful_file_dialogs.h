// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Keeps every file dialog of the application from leaving anything in the user's profile. Qt's
// dialog writes, as it is deleted, the folders it went through and its own state into the
// settings Qt's programs share (HKEY_CURRENT_USER\Software\QtProject on Windows,
// ~/.config/QtProject.conf on Linux), and a shared computer would show one pupil's folders to the
// next. Each dialog leaves those settings as it found them, and where there were none, none are
// left at all. Within one run the dialog still opens where the last one was left.
class ForgetfulFileDialogs : public QObject {
public:
    explicit ForgetfulFileDialogs(QObject* application);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
