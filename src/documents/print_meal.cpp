// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_meal.h"

#include "meal_pdf_place.h"
#include "meal_sheet_painter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

void PrintMeal(QWidget& parent, const Meal& meal, bool dialogPrintsToAFile,
               const std::function<void(QString)>& failed)
{
    // A dialog with nothing to choose from would open empty, or not at all (under Wine).
    if (QPrinterInfo::availablePrinters().isEmpty() && !dialogPrintsToAFile) {
        failed(QStringLiteral("Aucune imprimante n'est installée : enregistrez le repas en PDF, "
                              "puis imprimez ce fichier."));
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
    printer->setOutputFileName(ProposedMealPdfPath());
    auto* dialog = new QPrintDialog(printer.get(), &parent);
    printer->setOutputFileName(QString());
    dialog->setWindowTitle(QStringLiteral("Imprimer le repas"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &parent, [printer, meal, failed] {
        if (!MealSheet::Draw(*printer, meal))
            failed(QStringLiteral("Le repas n'a pas pu être imprimé : l'imprimante « %1 » ne "
                                  "répond pas.")
                       .arg(printer->printerName()));
    });
    dialog->open();
}
