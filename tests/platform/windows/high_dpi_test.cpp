// SPDX-License-Identifier: GPL-3.0-or-later
// tavelo.exe on a screen of high DPI, the system scaling every window by LogPixels / 96: its menu
// window, which at that scale alone may be larger than the screen, lies whole in the work area,
// title bar included, and its layout is drawn smaller together with its buttons, so that a click
// where a button is drawn still presses it; its help lies in the work area too, its text wrapped
// clear of its scroll bar. Everything is read through Win32, in device pixels.
//   TAVELO_EXPECT_DPI  the LogPixels of the test's Wine prefix

#include "line_runs.h"
#include "page_of_text.h"

#include "controls/twips.h"
#include "controls/vb_colour.h"
#include "layouts/form1_layout.h"
#include "native_window.h"
#include "started_program.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QtMath>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double LayoutWidth = Form1Layout::ClientWidth / TwipsPerPixel;
constexpr double LayoutHeight = Form1Layout::ClientHeight / TwipsPerPixel;
// The food of the first button, Command1(0), as the meal's rows name it.
const QString FirstFood = QStringLiteral("hamburger");

// Whether condition held within milliseconds; the caller asserts on what it waited for.
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > milliseconds)
            return false;
        Sleep(50);
    }
    return true;
}

QRect FromRect(const RECT& rect)
{
    return {QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)};
}

QRect WindowOnScreen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return FromRect(rect);
}

QRect WorkAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return FromRect(monitor.rcWork);
}

std::string Text(const QRect& rect)
{
    return QStringLiteral("%1 x %2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

// The clipboard's text as another program pastes it, or nothing while the clipboard is busy.
std::optional<QString> ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    QString text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = QString::fromWCharArray(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool PutOnClipboard(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool put = false;
    if (data != nullptr) {
        std::memcpy(GlobalLock(data), text.c_str(), bytes);
        GlobalUnlock(data);
        put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        if (!put)
            GlobalFree(data);
    }
    CloseClipboard();
    return put;
}

// The first cell of each row of the meal the window copies (Ctrl+C), its headings' row first;
// nothing if the copy did not reach the clipboard.
std::optional<QStringList> CopiedFirstCells(HWND menu)
{
    const QString before = QStringLiteral("rien de copié");
    if (!WaitFor([&] { return PutOnClipboard(before.toStdWString()); }, 5000))
        return std::nullopt;
    // The keys go to the foreground window, as a user's do.
    SetForegroundWindow(menu);
    if (!WaitFor([&] { return GetForegroundWindow() == menu; }, 5000))
        return std::nullopt;
    NativeWindow::SendKeys({VK_CONTROL, 'C'});
    QString copied;
    if (!WaitFor(
            [&] {
                copied = ClipboardText().value_or(before);
                return copied != before;
            },
            5000))
        return std::nullopt;
    QStringList cells;
    for (const QString& row : copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        cells.append(row.section(QLatin1Char('\t'), 0, 0).trimmed());
    return cells;
}

class HighDpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another process's windows in device pixels: a thread unaware of DPI is shown them
        // scaled down to 96 dpi.
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        const QByteArray expected = qgetenv("TAVELO_EXPECT_DPI");
        ASSERT_FALSE(expected.isEmpty());
        dpi = expected.toInt();
        // A prefix the LogPixels did not reach would test nothing of high DPI.
        ASSERT_EQ(GetDpiForSystem(), static_cast<UINT>(dpi));
        ASSERT_TRUE(program.Started()) << "cannot start " << TAVELO_BINARY;
        menu = program.WaitForMenuWindow();
        ASSERT_NE(menu, nullptr) << "no visible window titled Tavelo";
        ASSERT_EQ(GetDpiForWindow(menu), static_cast<UINT>(dpi));
        // The window is fitted again once it has its frame, just after it has shown.
        WaitFor([this] { return WorkAreaOf(menu).contains(WindowOnScreen(menu)); }, 10000);
        const QRect client = NativeWindow::ClientOnScreen(menu);
        WaitFor(
            [&] {
                return NativeWindow::PixelsOfColour(client, VbColour(Form1Layout::Background)) >
                       client.width() * client.height() / 10;
            },
            5000);
        std::cout << "LogPixels " << dpi << ": window " << Text(WindowOnScreen(menu)) << ", client "
                  << Text(client) << ", work area " << Text(WorkAreaOf(menu)) << '\n';
    }

    void TearDown() override
    {
        if (menu != nullptr) {
            PostMessageW(menu, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_EQ(program.WaitForExit(10000), std::optional<DWORD>(0));
        }
    }

    // Device pixels a layout pixel takes: the system's scale times the program's.
    double PixelsPerLayoutPixel() const
    {
        return NativeWindow::ClientOnScreen(menu).width() / LayoutWidth;
    }

    int dpi = 96;
    StartedProgram program;
    HWND menu = nullptr;
};

TEST_F(HighDpiTest, TheWholeWindowLiesInTheWorkAreaAtTheLargestScaleThatFits)
{
    const QRect window = WindowOnScreen(menu);
    const QRect area = WorkAreaOf(menu);
    EXPECT_TRUE(area.contains(window)) << "window " << Text(window) << ", work area " << Text(area);
    RECT system{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &system, 0));
    EXPECT_TRUE(FromRect(system).contains(window)) << "work area " << Text(FromRect(system));

    // The layout is drawn at one scale across and down: smaller as a whole, not cut off.
    const QRect client = NativeWindow::ClientOnScreen(menu);
    const double scale = PixelsPerLayoutPixel();
    EXPECT_NEAR(client.height(), LayoutHeight * scale, 3.0) << Text(client);

    // No smaller than it must be: at the system's own scale, or filling the area one way.
    const double systemScale = dpi / 96.0;
    EXPECT_LE(scale, systemScale + 2.0 / LayoutWidth);
    const bool atSystemScale = client.width() >= LayoutWidth * systemScale - 2.0;
    // Short of it by at most what rounding the frame and the layout to pixels loses.
    const int slack = qCeil(3 * systemScale);
    const bool fillsTheArea =
        window.height() >= area.height() - slack || window.width() >= area.width() - slack;
    EXPECT_TRUE(atSystemScale || fillsTheArea)
        << "window " << Text(window) << ", work area " << Text(area) << ", client " << Text(client);
}

TEST_F(HighDpiTest, AClickWhereTheFirstFoodButtonIsDrawnAddsThatFood)
{
    const std::optional<QStringList> emptyMeal = CopiedFirstCells(menu);
    ASSERT_TRUE(emptyMeal.has_value()) << "Ctrl+C did not reach the clipboard";
    ASSERT_FALSE(emptyMeal->isEmpty());
    EXPECT_EQ(emptyMeal->front(), QStringLiteral("Aliment"));
    EXPECT_FALSE(emptyMeal->contains(FirstFood)) << emptyMeal->join(u'|').toStdString();

    // Command1(0)'s centre in pixels of the window at its normal size, as its picture there
    // shows it: the button covers 3..95 across and 3..51 down.
    const QPointF atOne(49.5, 27.5);
    NativeWindow::PostClick(menu, (atOne * PixelsPerLayoutPixel()).toPoint());

    std::optional<QStringList> meal;
    // The click is handled once it is read from the window's queue, before or after the copy.
    WaitFor(
        [&] {
            meal = CopiedFirstCells(menu);
            return meal.has_value() && meal->size() > emptyMeal->size();
        },
        10000);
    ASSERT_TRUE(meal.has_value()) << "Ctrl+C did not reach the clipboard";
    // The headings, the one food, the totals.
    ASSERT_EQ(meal->size(), emptyMeal->size() + 1) << meal->join(u'|').toStdString();
    EXPECT_EQ(meal->at(1), FirstFood) << meal->join(u'|').toStdString();
}

// The save dialog, opened with Ctrl+S, lies whole in the work area, title bar included, and its
// buttons with it: Qt sizes it for a larger screen than 1366 x 768 at 200 %.
TEST_F(HighDpiTest, TheSaveDialogLiesInTheWorkArea)
{
    SetForegroundWindow(menu);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menu; }, 5000));
    NativeWindow::SendKeys({VK_CONTROL, 'S'});
    const HWND dialog = program.WaitForWindow(L"Enregistrer le repas en PDF");
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    // Placed once it has its frame, just after it has shown, as the menu window is.
    WaitFor([&] { return WorkAreaOf(dialog).contains(WindowOnScreen(dialog)); }, 5000);
    const QRect window = WindowOnScreen(dialog);
    const QRect area = WorkAreaOf(dialog);
    std::cout << "LogPixels " << dpi << ": save dialog " << Text(window) << '\n';
    EXPECT_TRUE(area.contains(window)) << "dialog " << Text(window) << ", work area " << Text(area);
    // Its buttons are drawn inside it: the lowest rows of its client, where they stand beside
    // the file's name and type, hold their captions' dark pixels.
    const QRect client = NativeWindow::ClientOnScreen(dialog);
    const QRect buttonRows(client.left(), client.bottom() - client.height() / 5, client.width(),
                           client.height() / 5);
    EXPECT_GT(NativeWindow::PixelsOfColour(buttonRows, Qt::black), 0) << Text(buttonRows);
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000));
}

// Each line of a frame covers as many device pixels on every side, whatever the system's scale
// (125 % makes a one-pixel line fall on one device pixel or two): read from what the screen shows,
// across the edges of the menu list and of every button, where the table and the scale put them.
TEST_F(HighDpiTest, FrameLinesHaveOneWidthAllRound)
{
    const QRect client = NativeWindow::ClientOnScreen(menu);
    const QImage picture = NativeWindow::Picture(client);
    const double scale = PixelsPerLayoutPixel();
    std::map<int, std::vector<std::string>> widths;
    // Runs across a side, from two pixels outside the rectangle the table gives.
    const auto across = [&](const ControlRow& row, const QColor& topLeft, const QColor& bottomRight,
                            const std::string& name) {
        const QRect r = TwipsRect(row.left, row.top, row.width, row.height, scale);
        for (const double along : {0.25, 0.5, 0.75}) {
            const int x = r.left() + qRound(along * r.width());
            const int y = r.top() + qRound(along * r.height());
            widths[LineRun(picture, {x, r.top() - 2}, {0, 1}, topLeft)].push_back(name + " top");
            widths[LineRun(picture, {r.left() - 2, y}, {1, 0}, topLeft)].push_back(name + " left");
            widths[LineRun(picture, {x, r.bottom() + 2}, {0, -1}, bottomRight)].push_back(
                name + " bottom");
            widths[LineRun(picture, {r.right() + 2, y}, {-1, 0}, bottomRight)].push_back(name +
                                                                                         " right");
        }
    };
    for (const ControlRow& row : Form1Layout::Labels())
        if (std::string_view(row.name) == "Label4")
            across(row, Qt::black, Qt::black, "Label4");
    // A button's bevel: white above and left, black below and right.
    for (const ControlRow& row : Form1Layout::Buttons())
        across(row, Qt::white, Qt::black,
               std::string(row.name) + "(" + std::to_string(row.index) + ")");
    std::string seen;
    for (const auto& [width, where] : widths)
        seen += std::to_string(width) + " px: " + std::to_string(where.size()) + " sides, " +
                where.front() + "\n";
    EXPECT_EQ(widths.size(), 1U) << "at " << dpi << " dpi, scale " << scale << ":\n" << seen;
    EXPECT_EQ(widths.begin()->first, std::max(1, qRound(scale))) << seen;
}

// The help, opened with F1: its window, title bar included, in the work area, and its text clear of
// its scroll bar on every picture the screen shows as the wheel scrolls it to its end.
TEST_F(HighDpiTest, TheHelpLiesInTheWorkAreaItsTextLeftOfItsScrollBar)
{
    SetForegroundWindow(menu);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == menu; }, 5000));
    NativeWindow::SendKeys({VK_F1});
    HWND help = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            help = FindWindowW(nullptr, L"Aide de Tavelo");
            return help != nullptr && IsWindowVisible(help);
        },
        10000))
        << "no help window";
    const QRect client = NativeWindow::ClientOnScreen(help);
    // Shown once its page and text are drawn.
    WaitFor([&] { return ReadPage(NativeWindow::Picture(client)).textRight >= 0; }, 5000);
    const QRect window = WindowOnScreen(help);
    const QRect area = WorkAreaOf(help);
    std::cout << "LogPixels " << dpi << ": help " << Text(window) << ", client " << Text(client)
              << '\n';
    EXPECT_TRUE(area.contains(window)) << "help " << Text(window) << ", work area " << Text(area);

    QImage previous;
    int pictures = 0;
    // Scrolled to its end, the picture stays as it was.
    for (QImage picture = NativeWindow::Picture(client); picture != previous && pictures < 20;
         ++pictures) {
        const PageOfText page = ReadPage(picture);
        SCOPED_TRACE(testing::Message() << "picture " << pictures + 1 << ", page from " << page.left
                                        << " to " << page.right);
        ASSERT_GE(page.left, 0) << "no white page";
        ASSERT_GE(page.textRight, 0) << "no text";
        EXPECT_LT(page.textRight, page.right - 1) << "text touches the page's right edge";
        previous = picture;
        // A click on the scroll bar's groove, low above its arrow, turns a page; on its handle, at
        // the end, nothing.
        NativeWindow::PostClick(help, {page.right + 8, page.bottom - 3 * dpi / 8});
        if (WaitFor([&] { return NativeWindow::Picture(client) != previous; }, 2000))
            Sleep(300); // the page drawn whole
        picture = NativeWindow::Picture(client);
    }
    std::cout << "help read on " << pictures << " pictures\n";
    // At these scales the text is longer than the work area is high.
    EXPECT_GT(pictures, 1) << "the help did not scroll";
    PostMessageW(help, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindow(help) == FALSE; }, 5000));
}

} // namespace
