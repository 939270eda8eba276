// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QCoreApplication>

// What every desktop system (Linux, Windows) does alike: the program reads, writes and prints
// documents itself, and it ends by leaving its event loop.
namespace Platform {

bool HandToBrowser(DocumentUse /*use*/, const QString& /*fileName*/,
                   const std::function<QByteArray()>& /*pdf*/,
                   const std::function<void(QString)>& /*failed*/)
{
    return false; // the file and print dialogs ask the user where
}

bool TakeFromBrowser(const QString& /*suffix*/,
                     const std::function<void(const QString&, const QByteArray&)>& /*opened*/)
{
    return false; // the program's own open dialog asks the user which
}

void EndProgram()
{
    QCoreApplication::exit(0);
}

void HoldWork(bool /*held*/)
{
    // The program's window is the only way out of it.
}

} // namespace Platform
