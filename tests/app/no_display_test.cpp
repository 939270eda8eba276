// SPDX-License-Identifier: GPL-3.0-or-later
#include "qstring_printer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* said; // the whole line, without its line end
};

// Without a display that opens, the program says why in one French line and exits with 1,
// instead of the toolkit's abort.
TEST(NoDisplay, SaysSoInFrenchAndExits)
{
    const QTemporaryDir runtime; // a Wayland runtime folder with no compositor in it
    ASSERT_TRUE(runtime.isValid());
    const QByteArray runtimePath = runtime.path().toLocal8Bit();
    const std::vector<Case> cases = {
        {"none named",
         {{"DISPLAY", ""}}, // set but empty counts as none
         "Tavelo : aucun écran n'est disponible (ni DISPLAY, ni WAYLAND_DISPLAY, ni "
         "QT_QPA_PLATFORM n'est défini)."},
        {"an X11 display with no server",
         {{"DISPLAY", ":7321"}},
         "Tavelo : impossible d'ouvrir l'écran X11 «\u00a0:7321\u00a0»."},
        {"a Wayland socket that does not exist",
         {{"WAYLAND_DISPLAY", "tavelo-none"}, {"XDG_RUNTIME_DIR", runtimePath.constData()}},
         "Tavelo : impossible d'ouvrir l'écran Wayland «\u00a0tavelo-none\u00a0»."},
        {"a platform that is not installed",
         {{"QT_QPA_PLATFORM", "tavelo-none"}},
         "Tavelo : la plate-forme d'affichage «\u00a0tavelo-none\u00a0» n'est pas disponible."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess tavelo;
        QProcessEnvironment bare;
        bare.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        for (const auto& [name, value] : c.environment)
            bare.insert(QString::fromLatin1(name), QString::fromLocal8Bit(value));
        tavelo.setProcessEnvironment(bare);
        tavelo.start(QStringLiteral(TAVELO_BINARY), {});
        ASSERT_TRUE(tavelo.waitForFinished(10000));
        EXPECT_EQ(tavelo.exitStatus(), QProcess::NormalExit); // no abort
        EXPECT_EQ(tavelo.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(tavelo.readAllStandardError()),
                  QString::fromUtf8(c.said) + QLatin1Char('\n'));
        EXPECT_TRUE(tavelo.readAllStandardOutput().isEmpty());
    }
}

} // namespace
