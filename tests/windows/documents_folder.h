// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The user's documents folder as the desktop names it, in a configuration of the test's own.
class DocumentsFolder {
public:
    explicit DocumentsFolder(const QString& path)
        : saved_(qgetenv("XDG_CONFIG_HOME"))
    {
        QFile dirs(config_.filePath(QStringLiteral("user-dirs.dirs")));
        EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + path.toUtf8() + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    ~DocumentsFolder() { qputenv("XDG_CONFIG_HOME", saved_); }
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;

private:
    QByteArray saved_;
    QTemporaryDir config_;
};
