// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QFile>

// Linux and the browser: the bytes of a file's name are the file system's own.
namespace Platform {

QString CommandLineFile(const std::string& argument)
{
    return QFile::decodeName(QByteArray::fromStdString(argument));
}

} // namespace Platform
