// SPDX-License-Identifier: GPL-3.0-or-later
#include "native_window.h"

#include <vector>

namespace NativeWindow {

// The messages are only queued, so this returns before the window has handled the click; the
// caller has to wait for its effect while the window's thread processes messages.
void PostClick(HWND window, QPoint client)
{
    // x goes in the low word and y in the high one: (10, 20) becomes 0x0014000A.
    const LPARAM at = MAKELPARAM(client.x(), client.y());
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void SendKeys(std::initializer_list<WORD> keys)
{
    // One batch for a single SendInput call, so that no other input slips in between. {VK_CONTROL,
    // 'C'} gives four events: Ctrl down, C down, C up, Ctrl up.
    std::vector<INPUT> inputs;
    const auto key = [&](WORD code, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (const WORD code : keys)
        key(code, 0);
    // Released in reverse, so that a modifier listed first stays down until the other keys are up.
    for (auto code = std::rbegin(keys); code != std::rend(keys); ++code)
        key(*code, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

QRect ClientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

// Reads the screen itself, not the window, so anything lying over the rectangle is in the picture
// too.
QImage Picture(const QRect& onScreen)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = onScreen.width();
    info.bmiHeader.biHeight = -onScreen.height(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, onScreen.width(), onScreen.height(), screen, onScreen.x(), onScreen.y(),
           SRCCOPY);
    // GDI may batch its drawing; the copy must be finished before the bits are read directly
    // through the pointer.
    GdiFlush();
    // A DIB pixel is 0x00RRGGBB: the picture is copied out before the bitmap goes.
    const QImage picture = QImage(static_cast<const uchar*>(bits), onScreen.width(),
                                  onScreen.height(), QImage::Format_RGB32)
                               .copy();
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// Only exact matches count, so blended edge pixels do not.
int PixelsOfColour(const QRect& onScreen, QColor colour)
{
    const QImage picture = Picture(onScreen);
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == wanted ? 1 : 0;
    return count;
}

bool HasTaskbarButton(HWND window)
{
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if ((extended & WS_EX_APPWINDOW) != 0)
        return true;
    return GetWindow(window, GW_OWNER) == nullptr && (extended & WS_EX_TOOLWINDOW) == 0;
}

} // namespace NativeWindow
