// SPDX-License-Identifier: GPL-3.0-or-later
// The places that stop a write only on Linux, or only a user who is not root: the test runs them
// in a child process, which becomes nobody or mounts a file system of its own.
#include "child_process.h"
#include "documents/meal_pdf.h"
#include "meal_pdf_failure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString NotAccepted(const QString& folder)
{
    return QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il est en lecture "
                          "seule ou protégé)")
        .arg(Native(folder));
}

// Writes text into a file the user of the child may have to read.
bool Make(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool Own(const QString& path, uid_t user, gid_t group, QFileDevice::Permissions permissions)
{
    return chown(QFile::encodeName(path).constData(), user, group) == 0 &&
           QFile::setPermissions(path, permissions);
}

// Writes one meal where permissions say no, by a user they stop: the teacher's account, never
// root. As root, which every permission lets through, the test becomes nobody in a child
// process; a file of root's is then another user's.
TEST_F(MealPdfFailureTest, ReadOnlyPlacesStopAUserWhoIsNotRoot)
{
    const bool root = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    const group* nogroup = getgrnam("nogroup");
    if (root) {
        ASSERT_NE(nobody, nullptr) << "no user nobody to become";
        ASSERT_NE(nogroup, nullptr) << "no group nogroup to become";
    }
    const uid_t user = root ? nobody->pw_uid : getuid();
    const gid_t group = root ? nogroup->gr_gid : getgid();
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions open = P::ReadOwner | P::WriteOwner | P::ExeOwner |
                                          P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    const QFileDevice::Permissions readable =
        P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    const QFileDevice::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther;
    // The test's folder is root's alone: nobody is let through it, to the folders within.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), open));
    const QString mine = folder.filePath(QStringLiteral("mine"));
    const QString locked = mine + QStringLiteral("/locked");
    const QString myFile = mine + QStringLiteral("/read-only.pdf");
    const QString others = folder.filePath(QStringLiteral("others"));
    const QString othersFile = others + QStringLiteral("/repas.pdf");
    const QByteArray before = "un fichier d'avant";
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QDir().mkpath(others));
    ASSERT_TRUE(Make(myFile, before));
    ASSERT_TRUE(Make(othersFile, before));
    ASSERT_TRUE(Own(mine, user, group, open));
    ASSERT_TRUE(Own(locked, user, group, readable));
    ASSERT_TRUE(Own(myFile, user, group, readOnly));
    ASSERT_TRUE(QFile::setPermissions(others, open));
    ASSERT_TRUE(QFile::setPermissions(othersFile, readOnly | P::WriteOwner));

    struct Case {
        const char* what;
        QString path;
        QString reason;
        bool othersOwn; // made by root, so another user's only when the test is root
    };
    const std::vector<Case> cases = {
        {"a read-only folder of one's own", locked + QStringLiteral("/repas.pdf"),
         NotAccepted(locked), false},
        {"another user's folder", others + QStringLiteral("/nouveau.pdf"), NotAccepted(others),
         true},
        {"a read-only file of one's own", myFile,
         QStringLiteral("ce fichier est en lecture seule ou protégé"), false},
        {"another user's file", othersFile,
         QStringLiteral("ce fichier est en lecture seule ou protégé"), true},
    };
    std::vector<QStringList> listings;
    for (const Case& place : cases)
        listings.push_back(QDir(QFileInfo(place.path).absolutePath()).entryList());

    const Meal meal = MealOnFixedDay();
    const ChildResult result = InChild([&] {
        QStringList lines;
        if (root && (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
                     setresuid(user, user, user) != 0))
            return QStringList{SystemError("becoming nobody")};
        lines << QString::number(geteuid());
        for (const Case& place : cases)
            lines << (root || !place.othersOwn ? WriteMealPdf(meal, place.path) : QString());
        return lines;
    });
    ASSERT_TRUE(result.lines) << result.failure.toStdString();
    const QStringList& lines = *result.lines;
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(cases.size()) + 1)
        << lines.join('\n').toStdString();
    EXPECT_NE(lines.front(), QStringLiteral("0")) << "the file was written as root";
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& place = cases[k];
        SCOPED_TRACE(place.what);
        if (!root && place.othersOwn) {
            std::cout << "Not tried here, where the test is no other user's: " << place.what
                      << '\n';
            continue;
        }
        EXPECT_EQ(lines[static_cast<qsizetype>(k) + 1], place.reason);
        EXPECT_EQ(QDir(QFileInfo(place.path).absolutePath()).entryList(), listings[k]);
    }
    for (const QString& file : {myFile, othersFile}) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before) << file.toStdString();
    }
    QFile::setPermissions(locked, open); // for the folder's removal, when the test is not root
}

// Makes the child's mounts its own, so that what it mounts goes with it: a mount namespace for
// root with the right to mount, and else one inside a user namespace of its own, which some
// systems give any user. Returns why neither could be had, or nothing.
QString OwnMounts()
{
    const uid_t user = getuid();
    const gid_t group = getgid();
    QString why;
    if (unshare(CLONE_NEWNS) != 0) {
        why = SystemError("unshare(CLONE_NEWNS)");
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return why + QStringLiteral("; ") + SystemError("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        const auto put = [](const char* file, const QByteArray& line) {
            QFile map(QString::fromLatin1(file));
            return map.open(QIODevice::WriteOnly) && map.write(line) == line.size();
        };
        if (!put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map",
                 QByteArray::number(user) + ' ' + QByteArray::number(user) + " 1") ||
            !put("/proc/self/gid_map",
                 QByteArray::number(group) + ' ' + QByteArray::number(group) + " 1"))
            return why + QStringLiteral("; the user namespace's maps could not be written");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return SystemError("mount --make-rprivate /");
    return {};
}

// Writes into a file at path until the file system has no room left. Returns why it stopped
// otherwise, or nothing.
QString Fill(const QString& path)
{
    const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
    if (file < 0)
        return SystemError("open");
    const QByteArray block(4096, 'x');
    QString why;
    for (;;) {
        if (write(file, block.constData(), block.size()) < 0) {
            if (errno != ENOSPC)
                why = SystemError("write");
            break;
        }
    }
    if (fsync(file) != 0 && errno != ENOSPC)
        why = SystemError("fsync");
    close(file);
    return why;
}

// A disk that is really full, a small tmpfs filled up, which the test mounts where the system
// lets it: as root with the right to mount, or in a user namespace.
TEST_F(MealPdfFailureTest, AFullDiskIsToldFullAndKeepsNoFile)
{
    const QString disk = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const Meal meal = MealOnFixedDay();
    const QString pdf = disk + QStringLiteral("/repas.pdf");
    const ChildResult result = InChild([&] {
        if (const QString why = OwnMounts(); !why.isEmpty())
            return QStringList{QStringLiteral("skip"), why};
        if (mount("tavelo-test", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=256k,mode=0700") != 0)
            return QStringList{QStringLiteral("skip"), SystemError("mount -t tmpfs")};
        if (const QString why = Fill(disk + QStringLiteral("/filler")); !why.isEmpty())
            return QStringList{QStringLiteral("error"), why};
        struct statvfs room {};
        if (statvfs(QFile::encodeName(disk).constData(), &room) != 0)
            return QStringList{QStringLiteral("error"), SystemError("statvfs")};
        const QString reason = WriteMealPdf(meal, pdf);
        return QStringList{
            QStringLiteral("mounted"), QString::number(static_cast<qulonglong>(room.f_bavail)),
            reason,
            QDir(disk)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .join(QLatin1Char('/'))};
    });
    ASSERT_TRUE(result.lines) << result.failure.toStdString();
    const QStringList& lines = *result.lines;
    ASSERT_FALSE(lines.isEmpty());
    if (lines.front() == QStringLiteral("skip")) {
        // The CI runs as root, which may mount: a skip there would pass a case that never ran.
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))
            FAIL() << "CI=true, yet no file system of the test's own could be mounted: "
                   << lines.value(1).toStdString();
        GTEST_SKIP() << "no file system of the test's own can be mounted here, to fill it up: "
                     << lines.value(1).toStdString();
    }
    ASSERT_EQ(lines.front(), QStringLiteral("mounted")) << lines.join('\n').toStdString();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("0")) << "blocks still free on the filled disk";
    EXPECT_EQ(lines[2], QStringLiteral("le disque est plein"));
    EXPECT_EQ(lines[3], QStringLiteral("filler")) << "a file was left on the full disk";
    // The mount went with the child: the test's own folder took nothing either.
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
