// SPDX-License-Identifier: GPL-3.0-or-later
#include "native_window.h"

#include <cstdint>
#include <vector>

namespace NativeWindow {

void PostClick(HWND window, QPoint client)
{
    const LPARAM at = MAKELPARAM(client.x(), client.y());
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void SendKeys(std::initializer_list<WORD> keys)
{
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

int PixelsOfColour(const QRect& onScreen, QColor colour)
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
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::uint32_t wanted = colour.rgb() & 0x00FFFFFFU; // a DIB pixel is 0x00RRGGBB
    int count = 0;
    for (int i = 0; i < onScreen.width() * onScreen.height(); ++i)
        count += (pixels[i] & 0x00FFFFFFU) == wanted ? 1 : 0;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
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
