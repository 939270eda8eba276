// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print_job.h"

// What the print module exports: PrintWithDialog, under a name that the program finds in it once
// it has loaded the module.
extern "C" Q_DECL_EXPORT void TaveloPrintWithDialog(QWidget& parent, const PrintJob& job);
