// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/meal_pdf.h"
#include "meal_pdf_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <utility>
#include <vector>

namespace {

// Where no file can be written, each with its reason in French, and nothing left behind. Folders
// made read-only stop everyone but root; the kernel's /sys stops root too.
TEST_F(MealPdfFailureTest, EachPlaceThatTakesNoFileHasItsReasonAndKeepsNoFile)
{
    const QString regular = folder.filePath(QStringLiteral("ordinary-file"));
    const QString locked = folder.filePath(QStringLiteral("locked"));
    const QString readOnly = folder.filePath(QStringLiteral("read-only.pdf"));
    // Both files are made empty, while the folder still takes them and before any permission is
    // withdrawn; the size check at the end relies on that.
    for (const QString& file : {regular, readOnly}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("dossier.pdf")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("locked")));
    // Reading and entering stay allowed, so locked can still be listed before and after the
    // attempt; only making a file in it is denied.
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(locked, readable));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    // The expected reasons carry paths with the platform's own separators, so on Windows a/b is
    // looked for as a\b.
    const auto native = [](const QString& path) {
        return QDir::toNativeSeparators(path);
    };

    // Root, and Windows for a folder, write wherever the permissions say no: those places are
    // tried only where they stop the test.
    QFile probe(locked + QStringLiteral("/probe"));
    // A real attempt settles it, whatever the permission bits say. If it succeeds, the probe now
    // exists and has to go before the folder is listed.
    const bool lockedStops = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    // Asked without opening the file, so that its content stays as it was made.
    const bool readOnlyStops = !QFileInfo(readOnly).isWritable();

    struct Case {
        const char* what;
        QString path;
        QString reason;
        // When false, the loop names the place on the output and goes on without trying it.
        bool applies;
    };
    std::vector<Case> cases = {
        {"a folder that does not exist", folder.filePath(QStringLiteral("absent/repas.pdf")),
         QStringLiteral("le dossier « %1 » n'existe pas")
             .arg(native(folder.filePath(QStringLiteral("absent")))),
         true},
        {"a file where the folder should be", regular + QStringLiteral("/repas.pdf"),
         QStringLiteral("« %1 » n'est pas un dossier").arg(native(regular)), true},
        {"the name of a folder", folder.filePath(QStringLiteral("dossier.pdf")),
         QStringLiteral("c'est le nom d'un dossier"), true},
        {"a read-only folder", locked + QStringLiteral("/repas.pdf"),
         QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il est en lecture "
                        "seule ou protégé)")
             .arg(native(locked)),
         lockedStops},
        {"a read-only file", readOnly, QStringLiteral("ce fichier est en lecture seule ou protégé"),
         readOnlyStops},
    };
    // Added only where the system has this folder; elsewhere the list ends with the read-only
    // file.
    if (QFileInfo(QStringLiteral("/sys/kernel")).isDir())
        cases.push_back({"the kernel's /sys", QStringLiteral("/sys/repas.pdf"),
                         QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il "
                                        "est en lecture seule ou protégé)")
                             .arg(native(QFileInfo(QStringLiteral("/sys")).absoluteFilePath())),
                         true});
    const QStringList made = QDir(folder.path()).entryList();
    for (const Case& place : std::as_const(cases)) {
        SCOPED_TRACE(place.what);
        if (!place.applies) {
            // On Linux, ReadOnlyPlacesStopAUserWhoIsNotRoot tries them as nobody.
            std::cout << "Not tried here, where nothing stops the test: " << place.what << '\n';
            continue;
        }
        // For absent/repas.pdf this list is empty, as its folder does not exist; a folder made on
        // the way would show up as a difference afterwards.
        const QStringList before = QDir(QFileInfo(place.path).absolutePath()).entryList();
        // WriteMealPdf returns an empty string on success, so a write that went through fails here
        // too.
        EXPECT_EQ(WriteMealPdf(MealOnFixedDay(), place.path), place.reason);
        EXPECT_EQ(QDir(QFileInfo(place.path).absolutePath()).entryList(), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(), made);
    EXPECT_EQ(QFileInfo(readOnly).size(), 0);
    // Left until after the loop, because the read-only folder's case needs locked closed to
    // writing.
    QFile::setPermissions(locked, readable | QFileDevice::WriteOwner);
}

} // namespace
