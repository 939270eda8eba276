/*
 * Checks the windows against a real X server, asking it directly over Qt's own xcb connection for
 * the properties that decide whether a window is listed in the taskbar. ShownState shows a window,
 * waits until it is exposed and then reads its state, which the tests search for the skip-taskbar
 * atom. A last test runs the real program for a moment. All of it needs a display, and main
 * selects the xcb platform before the application object exists.
 */
#include "common/number_text.h"
#include "equivalents_window/form2.h"
#include "menu_window/form1.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Asks only for an atom that already exists: a name the server has not met gives XCB_ATOM_NONE
// instead of creating it. Waits for the server's answer.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result =
        reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Reads up to 64 atoms of a property. A window without the property and a failed request both give
// an empty list.
std::vector<xcb_atom_t> atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::vector<xcb_atom_t> result;
    if (reply != nullptr) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four, so 8 bytes give 2 atoms. They are copied
        // here because the reply that holds them is freed next.
        result.assign(values, values + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    return result;
}

// Shows the window on the X server and gives back its _NET_WM_STATE and the skip-taskbar atom.
struct WindowState {
    std::vector<xcb_atom_t> state;
    xcb_atom_t skipTaskbar;
};

WindowState ShownState(QWidget& form)
{
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto window = static_cast<xcb_window_t>(form.winId());
    return {atoms(connection, window, atom(connection, "_NET_WM_STATE")),
            atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
}

TEST(X11, MenuWindowStaysOutOfTheTaskbar)
{
    // On another platform the X11 interface would be null, and ShownState uses it without a check.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Form1 form(DecimalSeparator(QLocale::system()));
    const auto [state, skip] = ShownState(form);
    ASSERT_NE(skip, static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    EXPECT_NE(std::find(state.begin(), state.end(), skip), state.end());
}

TEST(X11, EquivalentsWindowHasItsOwnTaskbarEntry)
{
    Form2 form(QStringLiteral("0"), QStringLiteral("0"), QLatin1Char('.'));
    const auto [state, skip] = ShownState(form);
    // No check that the atom exists is needed here: if the server does not know it, the window
    // cannot carry it.
    EXPECT_EQ(std::find(state.begin(), state.end(), skip), state.end());
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto window = static_cast<xcb_window_t>(form.winId());
    // Transient windows are commonly left out of the taskbar.
    auto* transient = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    // A missing property still brings a reply, of length zero. Only a failed request gives null,
    // so the two are told apart.
    ASSERT_NE(transient, nullptr);
    EXPECT_EQ(xcb_get_property_value_length(transient), 0);
    std::free(transient);
}

TEST(X11, ProgramStartsAndStaysUp)
{
    QProcess tavelo;
    tavelo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tavelo.start(QStringLiteral(TAVELO_BINARY), {});
    ASSERT_TRUE(tavelo.waitForStarted(5000));
    // Running out of time is the success here: the program must still be alive after a second and
    // a half.
    EXPECT_FALSE(tavelo.waitForFinished(1500)) << "exit code " << tavelo.exitCode();
    tavelo.kill();
    tavelo.waitForFinished(5000);
}

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Has to come before QApplication, which picks its platform when it is built. The program
    // started by the last test inherits it too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
