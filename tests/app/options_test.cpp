// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's command line, where there is no display to open.
#include "qstring_printer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The program started with no display at all.
struct Finished {
    // Stays at -1 when the run fails. No test expects that status, so a caller's own checks fail
    // as well.
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment is built from nothing, with PATH and an empty DISPLAY alone, so a
// WAYLAND_DISPLAY or QT_QPA_PLATFORM set where the tests run cannot give the program a display.
Finished RunWithoutDisplay(const QStringList& arguments)
{
    QProcess tavelo;
    QProcessEnvironment bare;
    bare.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    bare.insert(QStringLiteral("DISPLAY"), QString()); // set but empty counts as none
    tavelo.setProcessEnvironment(bare);
    tavelo.start(QStringLiteral(TAVELO_BINARY), arguments);
    // A program still running after ten seconds and one that crashed are treated alike, since
    // neither has an exit code worth comparing.
    if (!tavelo.waitForFinished(10000) || tavelo.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "tavelo did not end by itself";
        return {};
    }
    return {tavelo.exitCode(), QString::fromUtf8(tavelo.readAllStandardOutput()),
            QString::fromUtf8(tavelo.readAllStandardError())};
}

// Restoring a session starts the program as if it had no argument.
TEST(Options, SessionArgumentsStartTheProgramAsUsual)
{
    // Status 1 with the message about the display shows that the arguments were accepted and the
    // start went on as far as opening a display. Refused arguments would have ended with 2.
    const Finished run = RunWithoutDisplay({QStringLiteral("-session"), QStringLiteral("1a2b_3c")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("aucun écran"))) << run.err.toStdString();
}

TEST(Options, HelpAndVersionNeedNoDisplay)
{
    const Finished version = RunWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The version is a macro joined to the literals around it, so the expected line follows the
    // build.
    EXPECT_EQ(version.out, QStringLiteral("tavelo " TAVELO_VERSION "\n"));
    EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();

    const Finished help = RunWithoutDisplay({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Utilisation : tavelo")))
        << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
}

TEST(Options, AnUnknownArgumentEndsWithStatusTwo)
{
    // The accented letter has to survive the way into the program and back out in its message,
    // which is read as UTF-8.
    const Finished run = RunWithoutDisplay({QStringLiteral("--plein-écran")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("tavelo : argument inconnu «\u00a0--plein-écran\u00a0» "
                                      "(tavelo --help donne les options)\n"));
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
