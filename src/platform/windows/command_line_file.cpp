// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <windows.h>

#include <shellapi.h>

namespace Platform {

QString CommandLineFile(const std::string& argument)
{
    const QByteArray given = QByteArray::fromStdString(argument);
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    QString found = QString::fromLocal8Bit(given);
    if (arguments == nullptr)
        return found;
    // The argument whose ANSI form main was given: the same conversion, from the same words.
    for (int i = 1; i < count; ++i) {
        const QString wide = QString::fromWCharArray(arguments[i]);
        if (wide.toLocal8Bit() == given) {
            found = wide;
            break;
        }
    }
    LocalFree(static_cast<HLOCAL>(arguments));
    return found;
}

} // namespace Platform
