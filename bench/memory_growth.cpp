// SPDX-License-Identifier: GPL-3.0-or-later
// How much more resident memory the menu window holds after many clicks than at start, against
// the size of the menu text those clicks wrote. Prints: clicks, growth in bytes, text bytes.
#include "controls/menu_list.h"
#include "core/number_text.h"
#include "form_driver.h"
#include "windows/form1.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 100000;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Form1 form(DecimalSeparator(QLocale::system()));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the menu window was never shown\n", stderr);
        return 1;
    }
    const FormDriver ui(form);

    // Warm up: every kind of text and painting has been made once.
    for (int i = 0; i < Form1::FoodCount; ++i)
        ui.Click("Command1", i);
    ui.Click("Command3");
    QCoreApplication::processEvents();
    const long before = ResidentBytes();

    for (int i = 0; i < clicks; ++i) {
        ui.Click("Command1", i % Form1::FoodCount);
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long after = ResidentBytes();
    const qsizetype text = FindControl<MenuList>(&form, "Label4")->Text().toUtf8().size();
    std::printf("%d %ld %lld\n", clicks, after - before, static_cast<long long>(text));
    return 0;
}
