// SPDX-License-Identifier: GPL-3.0-or-later
#include "wait_for.h"

#include "platform/linux/wayland.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <ostream>

// The real program on weston nested in an Xvfb of its own (weston's X11 backend), with each of
// weston's renderers: its keys typed into weston's window by XTest, and what weston shows read
// back with its screenshooter. Each case starts its own X server, compositor and program.

namespace {

constexpr QSize Output{1340, 740};

// The colours the window is painted with, as the layout gives them.
const QRgb WindowColour = qRgb(0xFF, 0xE0, 0xC0);
const QRgb LightOrange = qRgb(0xFF, 0xC0, 0x80); // the totals panels
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);       // the menu list

// Qt's own title bar and borders on Wayland, around the window's colour, in the pictures.
constexpr int TitleBar = 30;
constexpr int Border = 3;

void EndWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

std::string Text(QRect rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + " x " + std::to_string(rect.height());
}

// What a screenshot shows of the menu window: where its own colour lies, and how much of what
// is inside that is drawn in the panels' and the list's colours, or not drawn at all.
struct WindowSeen {
    QRect area; // the bounding box of the window's colour, its client area but for a border
    double lightOrange = 0;
    double white = 0;
    double black = 0;   // the lines and the text, and what a buffer left unpainted shows
    double undrawn = 0; // transparent: a buffer left unpainted, as some renderers show it
};

void PrintTo(const WindowSeen& seen, std::ostream* out)
{
    *out << Text(seen.area) << ", light orange " << seen.lightOrange << ", white " << seen.white
         << ", black " << seen.black << ", undrawn " << seen.undrawn;
}

WindowSeen Read(const QImage& shot)
{
    const QImage image = shot.convertToFormat(QImage::Format_ARGB32);
    WindowSeen seen;
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000U) == (WindowColour | 0xFF000000U) &&
                qAlpha(image.pixel(x, y)) == 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return seen;
    seen.area = QRect(QPoint(left, top), QPoint(right, bottom));
    int orange = 0;
    int white = 0;
    int undrawn = 0;
    int black = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255)
                ++undrawn;
            else if ((pixel & 0xFFFFFFU) == 0)
                ++black;
            else if ((pixel | 0xFF000000U) == (LightOrange | 0xFF000000U))
                ++orange;
            else if ((pixel | 0xFF000000U) == (White | 0xFF000000U))
                ++white;
        }
    const double all = static_cast<double>(seen.area.width()) * seen.area.height();
    seen.lightOrange = orange / all;
    seen.white = white / all;
    seen.black = black / all;
    seen.undrawn = undrawn / all;
    return seen;
}

struct Renderer {
    const char* what;
    const char* option; // weston's, none for its GL renderer
    const char* said;   // what weston logs once it renders with it, and not another
};

void PrintTo(const Renderer& renderer, std::ostream* out)
{
    *out << renderer.what;
}

class ProgramOnWeston : public ::testing::TestWithParam<Renderer> {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "weston", "weston-screenshooter", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_FAIL() << program << " is not installed";
        ASSERT_TRUE(runtime.isValid() && shots.isValid());
        ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_NO_FATAL_FAILURE(StartServer());
        ASSERT_NO_FATAL_FAILURE(StartWeston());
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // Weston's window is at the X server's corner, and with no window manager there the
        // keyboard goes where the pointer is: over weston's panel, where it lights no button.
        Xdotool({QStringLiteral("mousemove"), QString::number(Output.width() / 2),
                 QStringLiteral("5")});
    }

    void TearDown() override
    {
        for (QProcess* process : {&tavelo, &weston, &server}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    // What weston's output shows now.
    QImage Shot() const
    {
        QProcess shooter;
        shooter.setProcessEnvironment(onWeston);
        shooter.setWorkingDirectory(shots.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
            ADD_FAILURE() << "weston-screenshooter: "
                          << shooter.readAllStandardError().toStdString();
            return {};
        }
        const QDir folder(shots.path());
        const QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " screenshots";
            return {};
        }
        const QImage image(folder.filePath(files.front()));
        QFile::remove(folder.filePath(files.front()));
        EXPECT_EQ(image.size(), Output);
        return image;
    }

    // The window as it shows once it has stopped changing.
    WindowSeen Settled() const
    {
        QImage last;
        WaitFor(
            [&] {
                QTest::qWait(400);
                const QImage now = Shot();
                const bool still = !now.isNull() && now == last;
                last = now;
                return still;
            },
            15000);
        return Read(last);
    }

    void Keys(const QStringList& keys) const
    {
        Xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300")} +
            keys);
    }

    QProcess tavelo;

private:
    void Xdotool(const QStringList& arguments) const
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(onServer);
        xdotool.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(xdotool.waitForFinished(10000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    void StartServer()
    {
        server.setChildProcessModifier(EndWithParent);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1400x800x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(server.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return server.canReadLine(); })) << "Xvfb gave no display";
        onServer = QProcessEnvironment::systemEnvironment();
        onServer.insert(QStringLiteral("DISPLAY"),
                        QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed()));
        onServer.remove(QStringLiteral("WAYLAND_DISPLAY"));
        onServer.remove(QStringLiteral("XAUTHORITY"));
    }

    void StartWeston()
    {
        QProcessEnvironment environment = onServer;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        weston.setProcessEnvironment(environment);
        weston.setChildProcessModifier(EndWithParent);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        // --debug lets a client take screenshots.
        QStringList arguments{QStringLiteral("--backend=x11-backend.so"),
                              QStringLiteral("--socket=tavelo-picture"),
                              QStringLiteral("--width=%1").arg(Output.width()),
                              QStringLiteral("--height=%1").arg(Output.height()),
                              QStringLiteral("--idle-time=0"),
                              QStringLiteral("--no-config"),
                              QStringLiteral("--debug")};
        if (GetParam().option != nullptr)
            arguments << QString::fromLatin1(GetParam().option);
        weston.start(QStringLiteral("weston"), arguments);
        ASSERT_TRUE(weston.waitForStarted(5000));
        const QByteArray socket = runtime.path().toLocal8Bit() + "/tavelo-picture";
        QByteArray log;
        const bool ready = WaitFor(
            [&] {
                log += weston.readAll();
                return weston.state() != QProcess::Running ||
                       (log.contains(GetParam().said) && Wayland::DisplayOpens(socket));
            },
            20000);
        ASSERT_EQ(weston.state(), QProcess::Running) << log.toStdString();
        ASSERT_TRUE(ready) << "weston did not say it renders as asked:\n" << log.toStdString();
        onWeston = QProcessEnvironment::systemEnvironment();
        onWeston.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        onWeston.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tavelo-picture"));
        onWeston.remove(QStringLiteral("DISPLAY"));
    }

    void StartProgram()
    {
        QProcessEnvironment environment = onWeston;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        tavelo.setProcessEnvironment(environment);
        tavelo.setChildProcessModifier(EndWithParent);
        tavelo.setProcessChannelMode(QProcess::ForwardedChannels);
        tavelo.start(QStringLiteral(TAVELO_BINARY), {});
        ASSERT_TRUE(tavelo.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return Read(Shot()).area.width() > 700; }, 20000))
            << "the window never showed";
    }

    QTemporaryDir runtime{QDir::tempPath() + QStringLiteral("/tavelo-weston-XXXXXX")};
    QTemporaryDir shots;
    QProcess server;
    QProcess weston;
    QProcessEnvironment onServer;
    QProcessEnvironment onWeston;
};

// Leaving full screen, by either key, gives back the very picture there was before: the list
// white, the panels light orange, nothing left undrawn.
TEST_P(ProgramOnWeston, LeavingFullScreenRepaintsEveryControl)
{
    const WindowSeen before = Settled();
    ASSERT_GT(before.lightOrange, 0.05) << ::testing::PrintToString(before);
    ASSERT_GT(before.white, 0.1) << ::testing::PrintToString(before);
    ASSERT_LT(before.undrawn, 0.001) << ::testing::PrintToString(before);
    const QImage normal = Shot();
    for (const QStringList& keys : {QStringList{QStringLiteral("F11"), QStringLiteral("Escape")},
                                    QStringList{QStringLiteral("F11"), QStringLiteral("F11")}}) {
        SCOPED_TRACE(keys.join(QLatin1String(", ")).toStdString());
        Keys({keys.front()});
        EXPECT_TRUE(WaitFor([&] { return Read(Shot()).area.width() > before.area.width(); }))
            << "never full screen";
        Keys({keys.back()});
        const WindowSeen after = Settled();
        EXPECT_EQ(Text(after.area), Text(before.area));
        EXPECT_LT(after.undrawn, 0.001) << ::testing::PrintToString(after);
        EXPECT_NEAR(after.lightOrange, before.lightOrange, 0.002)
            << ::testing::PrintToString(after);
        EXPECT_NEAR(after.white, before.white, 0.002) << ::testing::PrintToString(after);
        EXPECT_NEAR(after.black, before.black, 0.002) << ::testing::PrintToString(after);
        const QImage back = Shot();
        EXPECT_TRUE(back.copy(before.area) == normal.copy(before.area))
            << "the window is not drawn as it was before";
    }
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

// Zoomed as far as the keys go, the window is wholly on the output, drawn whole.
TEST_P(ProgramOnWeston, FiveZoomStepsKeepTheWindowOnTheOutput)
{
    const WindowSeen before = Settled();
    for (int i = 0; i < 5; ++i)
        Keys({QStringLiteral("ctrl+plus")});
    const WindowSeen after = Settled();
    EXPECT_GT(after.area.width(), before.area.width() * 1.1) << ::testing::PrintToString(after);
    // Around the client area, the title bar and borders Qt draws, as the first picture shows
    // them: all inside the output.
    const QRect frame = after.area.adjusted(-Border, -TitleBar, Border, Border);
    EXPECT_TRUE(QRect(QPoint(), Output).contains(frame))
        << "frame " << Text(frame) << ", " << ::testing::PrintToString(after);
    // Not cut at an edge: the layout's proportions, within a pixel's rounding of each border.
    EXPECT_NEAR(after.area.height() / static_cast<double>(after.area.width()),
                before.area.height() / static_cast<double>(before.area.width()), 0.005)
        << ::testing::PrintToString(after) << " against " << ::testing::PrintToString(before);
    EXPECT_LT(after.undrawn, 0.001) << ::testing::PrintToString(after);
    EXPECT_NEAR(after.lightOrange, before.lightOrange, 0.01) << ::testing::PrintToString(after);
    EXPECT_NEAR(after.white, before.white, 0.01) << ::testing::PrintToString(after);
    EXPECT_NEAR(after.black, before.black, 0.01) << ::testing::PrintToString(after);
    std::cout << GetParam().what << ": " << ::testing::PrintToString(before) << " -> "
              << ::testing::PrintToString(after) << '\n';
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Renderers, ProgramOnWeston,
                         ::testing::Values(Renderer{"pixman", "--use-pixman",
                                                    "Using pixman renderer"},
                                           Renderer{"GL", nullptr, "Using gl renderer"}),
                         [](const ::testing::TestParamInfo<Renderer>& info) {
                             return std::string{info.index == 0 ? "Pixman" : "GL"};
                         });

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
