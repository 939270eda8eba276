// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QCoreApplication>

// What every desktop system (Linux, Windows) does alike: the program ends by leaving its event
// loop.
namespace Platform {

void EndProgram()
{
    QCoreApplication::exit(0);
}

} // namespace Platform
