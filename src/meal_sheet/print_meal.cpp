// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_meal.h"

#include "meal_sheet_painter.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

void PrintMeal(QWidget& parent, const Meal& meal, const std::function<void(QString)>& failed)
{
    // The printer outlives the dialog that fills it in: the call that prints keeps it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(QStringLiteral("Mon repas"));
    auto* dialog = new QPrintDialog(printer.get(), &parent);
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
