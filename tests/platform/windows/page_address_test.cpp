// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

namespace {

// Checks which web address Platform::PageAddress gives for combinations of a registry value under
// HKEY_LOCAL_MACHINE and the TAVELO_WEB_ADDRESS variable. Each test first makes a MachineValue,
// which remembers what the registry held, then writes through its static functions and compares
// the address with the expected one. The destructor puts the registry back and clears the
// variable, so the object has to exist before the first write and outlive the last check. The
// process needs the right to write to that part of the registry.
const wchar_t* const Key = L"SOFTWARE\\Tavelo";
const wchar_t* const Name = L"WebAddress";

// The machine's value as the installer writes it, for one test, and what was there before it
// afterwards: the program itself only reads it.
class MachineValue {
public:
    MachineValue()
    {
        // RegGetValueW takes the size of the buffer in bytes, not in characters.
        DWORD bytes = sizeof(before_);
        if (RegGetValueW(HKEY_LOCAL_MACHINE, Key, Name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY,
                         nullptr, before_, &bytes) == ERROR_SUCCESS)
            had_ = true;
    }
    ~MachineValue()
    {
        // The size written is in bytes and counts the closing null: "abc" gives (3 + 1) * 2 = 8.
        if (had_)
            Write(REG_SZ, before_, static_cast<DWORD>((wcslen(before_) + 1) * sizeof(wchar_t)));
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, Name);
        qunsetenv("TAVELO_WEB_ADDRESS");
    }
    MachineValue(const MachineValue&) = delete;
    MachineValue& operator=(const MachineValue&) = delete;

    static void Set(const std::optional<std::wstring>& text)
    {
        // An empty text still writes a value, holding only its closing null; nullopt alone removes
        // the value, so the two cases stay distinct.
        if (text)
            Write(REG_SZ, text->c_str(), static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, Name);
    }

    static void SetNumber(DWORD number) { Write(REG_DWORD, &number, sizeof(number)); }

private:
    static void Write(DWORD type, const void* data, DWORD bytes)
    {
        // A failed assertion returns from this function only; the calling test is marked as failed
        // but goes on.
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, Key, Name, type, data, bytes), ERROR_SUCCESS);
    }

    wchar_t before_[2048] = {};
    bool had_ = false;
};

TEST(PageAddress, IsTheInstallersValueUnlessTheEnvironmentGivesOne)
{
    struct Case {
        const char* what;
        std::optional<std::wstring> machine;
        const char* environment; // nullptr: not set
        QString expected;
    };
    const std::vector<Case> cases{
        {"neither", std::nullopt, nullptr, QString()},
        {"the installer's", L"https://ecole.example/tavelo/", nullptr,
         QStringLiteral("https://ecole.example/tavelo/")},
        {"the installer's, its spaces left out", L" https://ecole.example/t/ ", nullptr,
         QStringLiteral("https://ecole.example/t/")},
        {"an empty value", L"", nullptr, QString()},
        {"the environment's over the installer's", L"https://ecole.example/tavelo/",
         "http://localhost:8000/", QStringLiteral("http://localhost:8000/")},
        {"the environment's alone", std::nullopt, "http://localhost:8000/",
         QStringLiteral("http://localhost:8000/")},
        {"an empty environment", L"https://ecole.example/tavelo/", "",
         QStringLiteral("https://ecole.example/tavelo/")},
    };
    // Made once, outside the loop: every case overwrites the value, and the first state comes back
    // after the last one.
    const MachineValue restored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MachineValue::Set(c.machine);
        // Both branches are needed, since a variable set by one case would otherwise last into the
        // next.
        if (c.environment == nullptr)
            qunsetenv("TAVELO_WEB_ADDRESS");
        else
            qputenv("TAVELO_WEB_ADDRESS", c.environment);
        EXPECT_EQ(Platform::PageAddress(), c.expected);
    }
}

TEST(PageAddress, AValueOfAnotherTypeIsNone)
{
    const MachineValue restored;
    qunsetenv("TAVELO_WEB_ADDRESS");
    MachineValue::SetNumber(1);
    EXPECT_EQ(Platform::PageAddress(), QString());
}

} // namespace
