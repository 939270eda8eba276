#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(NoDisplay, SaysSoInFrenchAndExits)
{
    QProcess tavelo;
    QProcessEnvironment bare;
    bare.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    bare.insert(QStringLiteral("DISPLAY"), QString()); // set but empty counts as none
    tavelo.setProcessEnvironment(bare);
    tavelo.start(QStringLiteral(TAVELO_BINARY), {});
    ASSERT_TRUE(tavelo.waitForFinished(10000));
    EXPECT_EQ(tavelo.exitStatus(), QProcess::NormalExit); // no abort
    EXPECT_EQ(tavelo.exitCode(), 1);
    const QString said = QString::fromUtf8(tavelo.readAllStandardError());
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("aucun écran"))) << said.toStdString();
    EXPECT_TRUE(tavelo.readAllStandardOutput().isEmpty());
}

} // namespace
