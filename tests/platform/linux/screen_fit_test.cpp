// SPDX-License-Identifier: GPL-3.0-or-later
#include "wait_for.h"
#include "x11_client.h"

#include "core/aliments.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <string_view>

// The real program on screens of set sizes, each case on an Xvfb of its own with openbox and a
// panel that reserves a strip of the screen: the X server tells where the window manager put the
// program's frame and how large its client is, and the program is driven as a user would, by
// XTest (xdotool), its meal read back from the clipboard.

namespace {

using namespace X11Client;

constexpr int PanelHeight = 30;
constexpr QSize NormalClient{738, 565};

// The centres of the buttons these tests click, in pixels of the menu window at its normal size,
// as its picture there shows them: Command1(0) covers 3..95 across and 3..51 down.
QPointF ButtonCentre(const char* name, int index = -1)
{
    struct Centre {
        const char* name;
        int index;
        QPointF at;
    };
    static const Centre centres[] = {
        {"Command1", 0, {49.5, 27.5}},
        {"Command1", 37, {50.5, 389.5}},
        {"Command4", -1, {318.0, 542.0}},
    };
    for (const Centre& centre : centres)
        if (std::string_view(centre.name) == name && centre.index == index)
            return centre.at;
    ADD_FAILURE() << name << index << " has no centre written down";
    return {};
}

std::string Text(QRect rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + " x " + std::to_string(rect.height());
}

// Each helper program ends with the test, even one that crashes before it can stop them.
void EndWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

enum class Edge { Top, Bottom };

struct Screen {
    const char* what;
    QSize size;
    Edge panel;
    double qtScaleFactor; // QT_SCALE_FACTOR in the program's environment, none when 1
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.what;
}

// An X server of that size with a panel along one edge and openbox, which reserves the panel's
// strip in the work area, and the program on it.
class ProgramOnScreen : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        Aliments::Fill(); // the names the copied meal shows
        for (const char* program : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_FAIL() << program << " is not installed";
        ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().size));
        ShowPanel(GetParam().panel);
        ASSERT_NO_FATAL_FAILURE(StartOpenbox());
        ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().qtScaleFactor));
    }

    void TearDown() override
    {
        for (QProcess* process : {&tavelo, &openbox}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
        if (desktop != nullptr)
            xcb_disconnect(desktop);
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
    }

    QRect WorkArea() const
    {
        const auto area = Values(desktop, Root(desktop), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
        if (area.size() < 4)
            return {};
        return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                static_cast<int>(area[3])};
    }

    QRect Client() const { return ClientRect(desktop, menu); }
    QRect Frame() const { return FrameRect(desktop, menu); }

    void Xdotool(const QStringList& arguments) const
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(onServer);
        xdotool.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(xdotool.waitForFinished(10000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    void Keys(const QStringList& keys) const
    {
        Xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
            keys);
    }

    // A click at the centre of a food button, where it is drawn at the scale the client's width
    // shows.
    void ClickFood(int index) const
    {
        const QRect client = Client();
        const double scale = client.width() / static_cast<double>(NormalClient.width());
        ClickAt(client.topLeft() + (ButtonCentre("Command1", index) * scale).toPoint());
    }

    void ClickAt(QPoint at) const
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }

    // Copies the meal with Ctrl+C and waits until the clipboard holds the foods expected.
    void ExpectMeal(const QStringList& foods)
    {
        Keys({QStringLiteral("ctrl+c")});
        QStringList copied;
        EXPECT_TRUE(WaitFor(
            [&] {
                copied = CopiedFoods();
                return copied == foods;
            },
            5000))
            << "copied: " << copied.join(QLatin1Char('|')).toStdString();
    }

    // Waits until the client has that size.
    bool ClientBecomes(QSize size) const
    {
        return WaitFor([&] { return Client().size() == size; });
    }

    // A dock window with a strut along one edge, which the window manager takes in with the
    // windows it finds when it starts, or as it comes.
    xcb_window_t ShowPanel(Edge edge, int height = PanelHeight) const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(desktop)).data;
        const xcb_window_t panel = xcb_generate_id(desktop);
        const auto y =
            static_cast<std::int16_t>(edge == Edge::Top ? 0 : screen->height_in_pixels - height);
        xcb_create_window(desktop, XCB_COPY_FROM_PARENT, panel, screen->root, 0, y,
                          screen->width_in_pixels, static_cast<std::uint16_t>(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t dock = Atom(desktop, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(desktop, XCB_PROP_MODE_REPLACE, panel,
                            Atom(desktop, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then the start and end of each along its edge
        std::uint32_t strut[12] = {};
        const std::uint32_t across = screen->width_in_pixels - 1U;
        if (edge == Edge::Top) {
            strut[2] = static_cast<std::uint32_t>(height);
            strut[9] = across;
        } else {
            strut[3] = static_cast<std::uint32_t>(height);
            strut[11] = across;
        }
        xcb_change_property(desktop, XCB_PROP_MODE_REPLACE, panel,
                            Atom(desktop, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                            strut);
        xcb_map_window(desktop, panel);
        xcb_flush(desktop);
        return panel;
    }

    xcb_connection_t* desktop = nullptr;
    xcb_window_t menu = XCB_WINDOW_NONE;
    QProcess tavelo;

private:
    void StartServer(QSize size)
    {
        server.setChildProcessModifier(EndWithParent);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server writes the number of a display that was free on its standard output.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(server.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return server.canReadLine(); })) << "Xvfb gave no display";
        const QByteArray display = ':' + server.readLine().trimmed();
        desktop = xcb_connect(display.constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(desktop), 0) << "no connection to " << display.data();
        onServer = QProcessEnvironment::systemEnvironment();
        onServer.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        onServer.remove(QStringLiteral("WAYLAND_DISPLAY"));
        onServer.remove(QStringLiteral("XAUTHORITY"));
    }

    void StartOpenbox()
    {
        openbox.setProcessEnvironment(onServer);
        openbox.setChildProcessModifier(EndWithParent);
        openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(openbox.waitForStarted(5000));
        const int height = GetParam().size.height();
        ASSERT_TRUE(WaitFor([&] { return WorkArea().height() == height - PanelHeight; }, 20000))
            << "openbox did not reserve the panel's strip; work area " << Text(WorkArea());
    }

    void StartProgram(double qtScaleFactor)
    {
        QProcessEnvironment environment = onServer;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (qtScaleFactor != 1.0)
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(qtScaleFactor));
        tavelo.setProcessEnvironment(environment);
        tavelo.setChildProcessModifier(EndWithParent);
        tavelo.setProcessChannelMode(QProcess::ForwardedChannels);
        tavelo.start(QStringLiteral(TAVELO_BINARY), {});
        ASSERT_TRUE(tavelo.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([this] {
            for (const std::uint32_t client :
                 Values(desktop, Root(desktop), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
                const auto pid = Values(desktop, client, "_NET_WM_PID", XCB_ATOM_CARDINAL);
                if (!pid.empty() && pid[0] == static_cast<std::uint32_t>(tavelo.processId()))
                    menu = client;
            }
            return menu != XCB_WINDOW_NONE;
        })) << "the program's window never reached the window manager";
        ASSERT_TRUE(WaitFor([this] {
            const auto active =
                Values(desktop, Root(desktop), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
            return !active.empty() && active.front() == menu;
        })) << "the menu window never became the active one";
    }

    // The clipboard's text, asked of its owner as any X client asks it.
    QString ClipboardText() const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(desktop)).data;
        const xcb_window_t requestor = xcb_generate_id(desktop);
        xcb_create_window(desktop, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        const xcb_atom_t into = Atom(desktop, "TAVELO_TEST_CLIPBOARD");
        xcb_convert_selection(desktop, requestor, Atom(desktop, "CLIPBOARD"),
                              Atom(desktop, "UTF8_STRING"), into, XCB_CURRENT_TIME);
        xcb_flush(desktop);
        bool answered = false;
        bool refused = false;
        WaitFor(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(desktop)) {
                    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(
                        event, &std::free);
                    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                        continue;
                    const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                    if (notify->requestor != requestor)
                        continue;
                    answered = true;
                    refused = notify->property == XCB_ATOM_NONE;
                }
                return answered;
            },
            3000);
        QString text;
        if (answered && !refused)
            text = QString::fromUtf8(Bytes(desktop, requestor, into));
        xcb_destroy_window(desktop, requestor);
        xcb_flush(desktop);
        return text;
    }

    // The foods of the meal, as "Copier le repas" put them on the clipboard: the first cell of
    // each line between the headings and the totals.
    QStringList CopiedFoods() const
    {
        const QStringList lines = ClipboardText().split(QLatin1Char('\n'));
        QStringList foods;
        for (qsizetype i = 1; i < lines.size() && !lines[i].startsWith(QLatin1String("Total")); ++i)
            foods << lines[i].section(QLatin1Char('\t'), 0, 0);
        return foods;
    }

    QProcess server;
    QProcess openbox;
    QProcessEnvironment onServer;
};

// Where the normal size does not fit, the window is drawn smaller, as large as the work area
// lets the frame be: the whole frame is on screen, off the panel, and the buttons are where the
// smaller layout draws them.
using SmallScreen = ProgramOnScreen;

TEST_P(SmallScreen, FrameInsideTheWorkAreaAndAFoodButtonTakesClicks)
{
    const QRect area = WorkArea();
    QRect frame;
    QRect client;
    // The program fits itself once openbox has framed it.
    const bool inside = WaitFor([&] {
        frame = Frame();
        client = Client();
        return area.contains(frame) &&
               client.height() < NormalClient.height() * GetParam().qtScaleFactor;
    });
    const auto sizes = [&] {
        return "work area " + Text(area) + ", frame " + Text(frame) + ", client " + Text(client);
    };
    ASSERT_TRUE(inside) << sizes();
    QTest::qWait(500); // past the program's second fit, after the window manager's frame
    frame = Frame();
    client = Client();
    ASSERT_TRUE(area.contains(frame)) << sizes();
    EXPECT_TRUE(frame.contains(client)) << sizes();
    // As large as fits: the height binds on these screens, within the rounding of a scale.
    EXPECT_GE(frame.height(), area.height() - 3) << sizes();
    // The layout keeps its proportions.
    const double scale = client.width() / static_cast<double>(NormalClient.width());
    EXPECT_LE(std::abs(client.height() - NormalClient.height() * scale), 1.5) << sizes();
    std::cout << GetParam().what << ": " << sizes() << ", scale " << scale << '\n';

    ClickFood(0);
    ExpectMeal({Aliments::At(0).Nom});
    ClickFood(37);
    ExpectMeal({Aliments::At(0).Nom, Aliments::At(37).Nom});
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SmallScreen,
    ::testing::Values(Screen{"1024x600, panel at the top", {1024, 600}, Edge::Top, 1.0},
                      Screen{"1024x600, panel at the bottom", {1024, 600}, Edge::Bottom, 1.0},
                      Screen{"1920x1080 at Qt's scale 2", {1920, 1080}, Edge::Top, 2.0}),
    [](const ::testing::TestParamInfo<Screen>& info) {
        return std::string{info.index == 0   ? "PanelTop"
                           : info.index == 1 ? "PanelBottom"
                                             : "QtScale2"};
    });

// With room on the screen, the keys: full screen and back, zoom steps up to the work area and
// down, the normal size again, and the meal through all of it.
using RoomyScreen = ProgramOnScreen;

TEST_P(RoomyScreen, FullScreenAndZoomKeysKeepTheMeal)
{
    const QSize screen = GetParam().size;
    ASSERT_TRUE(ClientBecomes(NormalClient)) << "client " << Text(Client());
    ClickFood(0);
    ExpectMeal({Aliments::At(0).Nom});

    const QRect windowed = Client();
    Keys({QStringLiteral("F11")});
    EXPECT_TRUE(WaitFor([&] { return Client() == QRect(QPoint(0, 0), screen); }))
        << "full screen: client " << Text(Client());
    Keys({QStringLiteral("Escape")});
    // Back at its size and where it was.
    EXPECT_TRUE(WaitFor([&] { return Client() == windowed; }))
        << "after Escape: client " << Text(Client()) << ", before F11 " << Text(windowed);
    EXPECT_TRUE(WorkArea().contains(Frame())) << "frame " << Text(Frame());

    struct Step {
        const char* keys; // as xdotool names them
        double scale;     // browser-like steps; 0 for the largest at which the frame fits
    };
    const Step steps[] = {
        {"ctrl+plus", 1.1},  {"ctrl+shift+equal", 1.25}, {"ctrl+equal", 1.5}, {"ctrl+KP_Add", 0.0},
        {"ctrl+minus", 1.5}, {"ctrl+KP_Subtract", 1.25}, {"ctrl+0", 1.0},
    };
    bool clicked = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        const QRect before = Client();
        Keys({QString::fromLatin1(step.keys)});
        if (step.scale > 0.0) {
            const QSize size{qRound(NormalClient.width() * step.scale),
                             qRound(NormalClient.height() * step.scale)};
            EXPECT_TRUE(ClientBecomes(size)) << "client " << Text(Client());
        } else {
            EXPECT_TRUE(WaitFor([&] { return Client().height() > before.height(); }))
                << "client " << Text(Client());
            QTest::qWait(300); // a larger step, had the program gone on past the work area
            // The height binds: as large as the work area lets the frame be, within the
            // rounding of a scale.
            EXPECT_GE(Frame().height(), WorkArea().height() - 3)
                << "frame " << Text(Frame()) << ", work area " << Text(WorkArea());
        }
        EXPECT_TRUE(WorkArea().contains(Frame()))
            << "frame " << Text(Frame()) << ", work area " << Text(WorkArea());
        std::cout << step.keys << ": client " << Text(Client()) << ", frame " << Text(Frame())
                  << '\n';
        if (!clicked) {
            ClickFood(37); // where the larger layout draws it
            clicked = true;
        }
        ExpectMeal({Aliments::At(0).Nom, Aliments::At(37).Nom});
    }
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

// A panel that comes while the program runs takes room from the work area: the window is drawn
// smaller at once, to fit what is left, and back at its size when the panel goes.
TEST_P(RoomyScreen, AWorkAreaThatShrinksUnderTheWindowRefitsIt)
{
    ASSERT_TRUE(ClientBecomes(NormalClient)) << "client " << Text(Client());
    ClickFood(0);
    ExpectMeal({Aliments::At(0).Nom});

    // Openbox grants a strut up to half the screen.
    constexpr int Tall = 450;
    const int left = GetParam().size.height() - PanelHeight - Tall;
    ASSERT_LT(left, NormalClient.height()) << "this screen is too tall to try this";
    const xcb_window_t panel = ShowPanel(Edge::Bottom, Tall);
    ASSERT_TRUE(WaitFor([&] { return WorkArea().height() == left; }, 10000))
        << "work area " << Text(WorkArea());
    EXPECT_TRUE(WaitFor([&] {
        return WorkArea().contains(Frame()) && Client().height() < NormalClient.height();
    })) << "frame "
        << Text(Frame()) << ", work area " << Text(WorkArea());
    // Openbox may move the window off the new strut as the program fits it: the frame is read
    // once it has stayed put.
    QRect last;
    EXPECT_TRUE(WaitFor([&] {
        QTest::qWait(200);
        const QRect now = Frame();
        const bool still = now == last;
        last = now;
        return still;
    })) << "the frame kept moving: "
        << Text(Frame());
    EXPECT_TRUE(WorkArea().contains(Frame()))
        << "frame " << Text(Frame()) << ", work area " << Text(WorkArea());
    EXPECT_GE(Frame().height(), WorkArea().height() - 3) << "frame " << Text(Frame());
    std::cout << "work area " << Text(WorkArea()) << ": client " << Text(Client()) << ", frame "
              << Text(Frame()) << '\n';
    ClickFood(37); // where the smaller layout draws it
    ExpectMeal({Aliments::At(0).Nom, Aliments::At(37).Nom});

    xcb_destroy_window(desktop, panel);
    xcb_flush(desktop);
    EXPECT_TRUE(ClientBecomes(NormalClient)) << "client " << Text(Client());
    EXPECT_TRUE(WorkArea().contains(Frame()))
        << "frame " << Text(Frame()) << ", work area " << Text(WorkArea());
    ExpectMeal({Aliments::At(0).Nom, Aliments::At(37).Nom});
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomyScreen,
                         ::testing::Values(Screen{"1280x1024", {1280, 1024}, Edge::Top, 1.0}),
                         [](const ::testing::TestParamInfo<Screen>&) {
                             return std::string{"Screen1280x1024"};
                         });

// Where the window is after the keys have taken it through other sizes and back: the frame and
// the client exactly where and as large as at the start, centred in the work area as it started.
// And the equivalents window, opened from any size, centred over the menu window.
class ZoomedScreen : public ProgramOnScreen {
protected:
    // Waits until neither the frame nor the client has moved for a while.
    bool Settled() const
    {
        QRect frame;
        QRect client;
        return WaitFor([&] {
            QTest::qWait(300);
            const bool still = Frame() == frame && Client() == client;
            frame = Frame();
            client = Client();
            return still;
        });
    }

    void Press(const QStringList& keys) const
    {
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            const QRect before = Client();
            Keys({key});
            // A key that changes the size has done so before the next comes (one past the
            // largest zoom changes nothing).
            WaitFor([&] { return Client().size() != before.size(); }, 1500);
            EXPECT_TRUE(Settled()) << "frame " << Text(Frame());
        }
    }

    // The equivalents window: the program's other top-level window, once managed.
    xcb_window_t Equivalents() const
    {
        for (const std::uint32_t client :
             Values(desktop, Root(desktop), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            const auto pid = Values(desktop, client, "_NET_WM_PID", XCB_ATOM_CARDINAL);
            if (client != menu && !pid.empty() &&
                pid[0] == static_cast<std::uint32_t>(tavelo.processId()))
                return client;
        }
        return XCB_WINDOW_NONE;
    }

    // A click in the middle of the menu window's Equivalences button, where the client shows the
    // layout: as large as it fits, centred in it (full screen), or the whole of it.
    void ClickEquivalences() const
    {
        const QRect client = Client();
        const double scale = std::min(client.width() / static_cast<double>(NormalClient.width()),
                                      client.height() / static_cast<double>(NormalClient.height()));
        const QPointF origin((client.width() - NormalClient.width() * scale) / 2,
                             (client.height() - NormalClient.height() * scale) / 2);
        ClickAt(client.topLeft() + (origin + ButtonCentre("Command4") * scale).toPoint());
    }
};

struct Trip {
    const char* what;
    QStringList keys; // as xdotool names them
};

TEST_P(ZoomedScreen, TheKeysGiveTheWindowBackWhereItWas)
{
    ASSERT_TRUE(Settled());
    const QRect area = WorkArea();
    const QRect frame = Frame();
    const QRect client = Client();
    ASSERT_TRUE(area.contains(frame)) << "frame " << Text(frame) << ", area " << Text(area);
    // Its client centred in the work area, as the program starts it.
    EXPECT_LE(std::abs(client.center().x() - area.center().x()), 1) << Text(client);
    EXPECT_LE(std::abs(client.center().y() - area.center().y()), 1) << Text(client);
    const Trip trips[] = {
        {"Ctrl+plus, Ctrl+0", {QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+0")}},
        {"two steps up and two down",
         {QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+minus"),
          QStringLiteral("ctrl+minus")}},
        {"as large as fits, then Ctrl+0",
         {QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"),
          QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+0")}},
        {"Ctrl+minus, Ctrl+0", {QStringLiteral("ctrl+minus"), QStringLiteral("ctrl+0")}},
        {"F11, Escape", {QStringLiteral("F11"), QStringLiteral("Escape")}},
        {"F11, F11", {QStringLiteral("F11"), QStringLiteral("F11")}},
        {"zoomed, F11, Escape, Ctrl+0",
         {QStringLiteral("ctrl+plus"), QStringLiteral("F11"), QStringLiteral("Escape"),
          QStringLiteral("ctrl+0")}},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.what);
        Press(trip.keys);
        EXPECT_EQ(Text(Frame()), Text(frame));
        EXPECT_EQ(Text(Client()), Text(client));
        std::cout << trip.what << ": frame " << Text(Frame()) << ", client " << Text(Client())
                  << '\n';
    }
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

TEST_P(ZoomedScreen, TheEquivalentsWindowOpensCentredOverTheMenuWindow)
{
    ASSERT_TRUE(Settled());
    const Trip trips[] = {
        {"zoomed", {QStringLiteral("ctrl+plus")}},
        {"full screen", {QStringLiteral("F11")}},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.what);
        Press(trip.keys);
        const QRect menuFrame = Frame();
        ClickEquivalences();
        xcb_window_t equivalents = XCB_WINDOW_NONE;
        ASSERT_TRUE(WaitFor([&] { return (equivalents = Equivalents()) != XCB_WINDOW_NONE; }))
            << "no equivalents window";
        QRect frame;
        ASSERT_TRUE(WaitFor([&] {
            const QRect before = FrameRect(desktop, equivalents);
            QTest::qWait(300);
            frame = FrameRect(desktop, equivalents);
            return frame == before && frame.isValid();
        }));
        // Centred over the menu window's frame, but for the rounding of the halves and of the
        // system's scale, unless that would take it out of the work area: then as near as it
        // can be inside.
        const QRect area = WorkArea();
        QRect wanted(QPoint(), frame.size());
        wanted.moveCenter(menuFrame.center());
        wanted.moveLeft(std::clamp(wanted.left(), area.left(), area.right() + 1 - wanted.width()));
        wanted.moveTop(std::clamp(wanted.top(), area.top(), area.bottom() + 1 - wanted.height()));
        EXPECT_LE(std::abs(frame.left() - wanted.left()), 2)
            << "frame " << Text(frame) << ", over " << Text(menuFrame) << ", area " << Text(area);
        EXPECT_LE(std::abs(frame.top() - wanted.top()), 2)
            << "frame " << Text(frame) << ", over " << Text(menuFrame) << ", area " << Text(area);
        EXPECT_TRUE(area.contains(frame)) << "frame " << Text(frame) << ", area " << Text(area);
        std::cout << trip.what << ": equivalents " << Text(frame) << " over " << Text(menuFrame)
                  << '\n';
        Keys({QStringLiteral("Return")}); // its one button, which has the focus
        ASSERT_TRUE(WaitFor([&] { return Equivalents() == XCB_WINDOW_NONE; }))
            << "the equivalents window did not close";
        if (!trip.keys.isEmpty()) {
            Press({trip.keys.front() == QStringLiteral("F11") ? QStringLiteral("Escape")
                                                              : QStringLiteral("ctrl+0")});
        }
    }
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ZoomedScreen,
    ::testing::Values(Screen{"1280x1024", {1280, 1024}, Edge::Top, 1.0},
                      Screen{"1920x1080 at Qt's scale 1.5", {1920, 1080}, Edge::Bottom, 1.5}),
    [](const ::testing::TestParamInfo<Screen>& info) {
        return std::string{info.index == 0 ? "Screen1280x1024" : "QtScale1point5"};
    });

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
