// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_meal.h"

#include "meal_pdf_place.h"
#include "meal_sheet_painter.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The sheet's pages in the order the printer receives them: the range chosen in the dialog (every
// page when it names none), and as many copies as asked, collated or each page repeated, unless
// the printer makes the copies itself. Qt's PDF output makes none.
std::vector<int> PrintedPages(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> range;
    for (int page = 1; page <= pageCount; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            range.push_back(page);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sequence;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.insert(sequence.end(), range.begin(), range.end());
    } else {
        for (const int page : range)
            sequence.insert(sequence.end(), static_cast<std::size_t>(copies), page);
    }
    return sequence;
}

// Why nothing was printed on printer, which could not begin or take a page.
QString FailureMessage(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("Le repas n'a pas pu être imprimé dans le fichier « %1 ».")
            .arg(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return QStringLiteral("Le repas n'a pas pu être imprimé : aucune imprimante ne peut le "
                              "recevoir.");
    return QStringLiteral("Le repas n'a pas pu être imprimé : l'imprimante « %1 » ne répond pas.")
        .arg(printer.printerName());
}

// Qt's own print dialog writes its PDF under the name as typed, with no ".pdf" unless the user
// typed it, and asks about that name before it replaces a file. The name gets its ".pdf" as saving
// gives it, as soon as the print button is pressed, by the mouse or the keyboard: before Qt checks
// the name, so its question is about the file that is written. A system's print dialog, which has
// no such field, is left as it is.
void GivePdfSuffix(QPrintDialog& dialog)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    const auto* buttons =
        dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    QPushButton* print = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (name == nullptr || print == nullptr)
        return;
    QObject::connect(print, &QAbstractButton::pressed, name, [name] {
        if (name->isEnabled() && !name->text().trimmed().isEmpty())
            name->setText(WithPdfSuffix(name->text()));
    });
}

} // namespace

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
    // The whole sheet or a range of its pages, copies collated or not; no current page or
    // selection, which a sheet drawn at once has not.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies |
                       QAbstractPrintDialog::PrintShowPageSize);
    dialog->setMinMax(1, MealSheet::PageCount(meal));
    GivePdfSuffix(*dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &parent, [printer, meal, failed] {
        const std::vector<int> pages = PrintedPages(*printer, MealSheet::PageCount(meal));
        if (pages.empty())
            failed(QStringLiteral("Le repas n'a pas été imprimé : les pages demandées ne sont "
                                  "pas sur sa feuille."));
        else if (!MealSheet::Draw(*printer, meal, pages))
            failed(FailureMessage(*printer));
    });
    dialog->open();
}
