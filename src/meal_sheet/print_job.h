// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// What printing the meal sheet through a print dialog needs from the rest of the program. It is
// all given here, so that the printing, which alone needs Qt's print support, can live in a
// module of its own that the program loads when the user first prints (see print_module.h).
struct PrintJob {
    // The PDF file Qt's own print dialog proposes for printing to a file.
    QString proposedFile;
    // Whether that dialog still prints, to a PDF file, on a system without a printer.
    bool dialogPrintsToAFile = false;
    // Draws the sheet on the printer the user picked; false when it could not be painted on.
    std::function<bool(QPagedPaintDevice&)> draw;
    // Receives a French message when the sheet could not be printed.
    std::function<void(QString)> failed;
};

// Opens the print dialog over parent, without waiting for it, and prints the job's sheet on the
// printer the user picks there.
void PrintWithDialog(QWidget& parent, const PrintJob& job);
