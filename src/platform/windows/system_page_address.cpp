// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_page_address.h"

#include <vector>

#include <windows.h>

QString SystemPageAddress()
{
    // The machine's value, written by the MSI or the installer for every user; the 64-bit view,
    // where a 64-bit installer writes it.
    constexpr DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    const wchar_t* const key = L"SOFTWARE\\Tavelo";
    const wchar_t* const name = L"WebAddress";
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
        return {};
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1);
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(text.data()).trimmed();
}
