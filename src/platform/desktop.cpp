// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QCoreApplication>
#include <QDialog>

// What every desktop system (Linux, Windows) does alike: the system has the fonts, a modal
// window can be waited for, and the program ends by leaving its event loop.
namespace Platform {

void LoadBundledFonts()
{
    // The system's font configuration finds the fonts the program depends on.
}

void ShowModal(std::unique_ptr<QDialog> window)
{
    window->exec();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}

void HoldWork(bool /*held*/)
{
    // The program's window is the only way out of it.
}

} // namespace Platform
