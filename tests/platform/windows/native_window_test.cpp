// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows on the real windows platform, driven and read back through Win32: messages the
// system would deliver for a user's clicks, the pixels on the screen, and the taskbar's rules.

#include "controls/fonts.h"
#include "controls/vb_colour.h"
#include "core/aliments.h"
#include "layouts/form2_layout.h"
#include "native_window.h"
#include "windows/form1_fixture.h"
#include "windows/form2_opener.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

HWND Handle(QWidget& window)
{
    return reinterpret_cast<HWND>(window.winId());
}

// A point of a control in its window's client area, in device pixels.
QPoint ClientPixels(const FormDriver& window, const char* name, int index = -1)
{
    return window.CentreOf(name, index) * window.Form().devicePixelRatioF();
}

class NativeWindowTest : public Form1Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
        Form1Test::SetUp();
    }
};

// A pupil finds the menu window again in the taskbar and in Alt+Tab, and its frame can close it
// but neither minimise it out of sight nor maximise it.
TEST_F(NativeWindowTest, TheMenuWindowHasATaskbarButtonAndAFrameThatOnlyCloses)
{
    const HWND menu = Handle(form);
    EXPECT_EQ(GetWindow(menu, GW_OWNER), nullptr) << "an owned window gets no taskbar button";
    const LONG_PTR extended = GetWindowLongPtrW(menu, GWL_EXSTYLE);
    EXPECT_EQ(extended & WS_EX_TOOLWINDOW, 0) << "a tool window has no button, and no Alt+Tab";
    EXPECT_TRUE(NativeWindow::HasTaskbarButton(menu));
    const LONG_PTR style = GetWindowLongPtrW(menu, GWL_STYLE);
    EXPECT_NE(style & WS_SYSMENU, 0) << "no close button";
    EXPECT_EQ(style & WS_MINIMIZEBOX, 0) << "a minimise button";
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0) << "a maximise button";
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "a sizing border";
}

TEST_F(NativeWindowTest, AClickThroughWindowMessagesAddsAFood)
{
    NativeWindow::PostClick(Handle(form), ClientPixels(ui, "Command1", 0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !MenuListText().isEmpty(); }, 5000));
    EXPECT_EQ(MenuListText(), Aliments::At(0).Nom + QLatin1Char('\n'));
    EXPECT_NE(ui.Text("LblKCal"), QStringLiteral("0"));
    // kJ always show two decimals, after the separator of the user's regional settings.
    const QByteArray separator = qgetenv("TAVELO_EXPECT_SEPARATOR");
    ASSERT_FALSE(separator.isEmpty());
    EXPECT_TRUE(ui.Text("LblKJ").contains(QLatin1Char(separator.front())))
        << ui.Text("LblKJ").toStdString();
}

TEST_F(NativeWindowTest, TheEquivalentsWindowOpensPaintedAndOneClickClosesIt)
{
    const QColor background = VbColour(Form2Layout::Background);
    int painted = 0;
    int area = 0;
    bool ownButton = false;
    HWND owner = nullptr;
    bool driven = false;
    const Opened opened = OpenAndDrive(
        [&] {
            NativeWindow::PostClick(Handle(form), ClientPixels(ui, "Command4"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return driven; }, 10000));
        },
        [&](Form2& equivalents) {
            const HWND window = Handle(equivalents);
            const QRect client = NativeWindow::ClientOnScreen(window);
            area = client.width() * client.height();
            // Most of the window is bare background; a black or unpainted one has none of it.
            // The outcome is checked below, once the window is closed.
            (void)QTest::qWaitFor(
                [&] {
                    painted = NativeWindow::PixelsOfColour(client, background);
                    return painted > area / 3;
                },
                3000);
            ownButton = NativeWindow::HasTaskbarButton(window);
            owner = GetWindow(window, GW_OWNER);
            NativeWindow::PostClick(window, ClientPixels(FormDriver(equivalents), "BtnQuit"));
            driven = true;
        });
    ExpectClosedAndGone(opened);
    EXPECT_GT(painted, area / 3) << painted << " of " << area << " pixels show the background";
    EXPECT_TRUE(ownButton);
    // Owned by the menu window, which Windows then never puts over it.
    EXPECT_EQ(owner, Handle(form));

    // The menu window has the keyboard again: Tab moves its focus, Ctrl+C copies its meal.
    EXPECT_TRUE(QTest::qWaitFor([this] { return GetForegroundWindow() == Handle(form); }, 5000))
        << "the foreground window is " << GetForegroundWindow();
    const QWidget* const focused = QApplication::focusWidget();
    NativeWindow::SendKeys({VK_TAB});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::focusWidget() != focused &&
                   form.isAncestorOf(QApplication::focusWidget());
        },
        5000));
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    NativeWindow::SendKeys({VK_CONTROL, 'C'});
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Aliment\t")); },
        5000))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST(WindowsText, EveryCapitalOfTheWindowFontHasInk)
{
    // The bar headings are capitals in the window font ("LIPIDES"); a glyph drawn without ink
    // leaves a gap in the word.
    const QFont font = MakeFont(FontChoice::Window);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(10, 28), QString(QLatin1Char(letter)));
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(ink, 0) << letter << " in " << QFontInfo(font).family().toStdString();
    }
}

} // namespace
