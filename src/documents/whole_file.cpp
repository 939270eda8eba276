// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file of size bytes could not be written at path, in French. The system's own message is
// not used: Qt gives it in English, and often as a vague "Unknown error". What the file system
// looks like now tells the user more.
QString WhyNotWritten(const QString& path, qint64 size)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("le dossier « %1 » n'existe pas").arg(Native(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("« %1 » n'est pas un dossier").arg(Native(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("c'est le nom d'un dossier");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("ce fichier est en lecture seule ou protégé");
    // Windows lets nobody replace a file that another program holds open, a document in a PDF
    // reader for one: such a file may be written, by its attributes, but not opened for it.
    if (file.exists() && !QFile(path).open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("ce fichier est ouvert dans un autre programme ; fermez-le, puis "
                              "recommencez");
    // The kernel's own file systems, /sys and the like, have no size at all: they are not full.
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.bytesTotal() > 0 && disk.bytesAvailable() < size)
        return QStringLiteral("le disque est plein");
    // The file is written beside its place first, under a name of its own.
    if (QTemporaryFile probe(folder.absoluteFilePath() + QStringLiteral("/tavelo-XXXXXX"));
        !probe.open())
        return QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il est en "
                              "lecture seule ou protégé)")
            .arg(Native(folder.filePath()));
    return QStringLiteral("le système a refusé de l'écrire");
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WhyNotWritten(path, bytes.size());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return WhyNotWritten(path, bytes.size());
    return {};
}
