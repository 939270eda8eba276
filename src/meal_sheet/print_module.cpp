// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_module.h"

// Forwards both arguments untouched to the PrintWithDialog linked into this module.
void TaveloPrintWithDialog(QWidget& parent, const PrintJob& job)
{
    PrintWithDialog(parent, job);
}
