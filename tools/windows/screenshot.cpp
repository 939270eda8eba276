// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's Windows picture: waits for tavelo.exe's menu window, clicks a few foods
// through the window messages a user's clicks make, and saves the window, frame included, as
// the screen shows it.
//   tavelo_windows_screenshot OUTPUT.png

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QThread>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Click(HWND window, int x, int y)
{
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    QThread::msleep(300);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tavelo_windows_screenshot OUTPUT.png\n", stderr);
        return EXIT_FAILURE;
    }
    const QGuiApplication app(argc, argv);
    // The menu window is the visible one: its hidden owner bears the program's name too.
    HWND menu = nullptr;
    for (int tries = 0; menu == nullptr && tries < 200; ++tries) {
        for (HWND w = FindWindowW(nullptr, L"Tavelo"); w != nullptr && menu == nullptr;
             w = FindWindowExW(nullptr, w, nullptr, L"Tavelo"))
            if (IsWindowVisible(w))
                menu = w;
        QThread::msleep(100);
    }
    if (menu == nullptr) {
        std::fputs("tavelo_windows_screenshot: no window titled Tavelo\n", stderr);
        return EXIT_FAILURE;
    }
    QThread::msleep(1000);
    // Command1(0), (4) and (16): a food of each of the first three families.
    for (const QPoint at : {QPoint(30, 20), QPoint(230, 20), QPoint(450, 105)})
        Click(menu, at.x(), at.y());
    QThread::msleep(1000);
    RECT frame{};
    GetWindowRect(menu, &frame);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "tavelo_windows_screenshot: cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
