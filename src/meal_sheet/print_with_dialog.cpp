// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_job.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

void PrintWithDialog(QWidget& parent, const PrintJob& job)
{
    // A dialog with nothing to choose from would open empty, or not at all (under Wine).
    if (QPrinterInfo::availablePrinters().isEmpty() && !job.dialogPrintsToAFile) {
        job.failed(QStringLiteral("Aucune imprimante n'est installée : enregistrez le repas en "
                                  "PDF, puis imprimez ce fichier."));
        return;
    }
    // The printer outlives the dialog that fills it in: the call that prints keeps it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(QStringLiteral("Mon repas"));
    // Qt's own print dialog proposes the printer's output file name for printing to a file, the
    // same name the save dialog offers. A name ending in .pdf also makes the printer write PDF, so
    // it is taken back once the dialog holds it: a real printer still prints on paper, and a
    // system's own print dialog, which reads the printer only when it opens, never sees it.
    printer->setOutputFileName(job.proposedFile);
    auto* dialog = new QPrintDialog(printer.get(), &parent);
    printer->setOutputFileName(QString());
    dialog->setWindowTitle(QStringLiteral("Imprimer le repas"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &parent, [printer, job] {
        if (!job.draw(*printer))
            job.failed(QStringLiteral("Le repas n'a pas pu être imprimé : l'imprimante « %1 » ne "
                                      "répond pas.")
                           .arg(printer->printerName()));
    });
    dialog->open();
}
