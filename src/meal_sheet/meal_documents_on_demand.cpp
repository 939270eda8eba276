// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents_module.h"
#include "meal_documents.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The module lies where the installation puts it relative to the program
// (TAVELO_DOCUMENTS_MODULE), which the build tree mirrors for its own programs. Once loaded it
// stays loaded, and asking for it again costs next to nothing. Without it, nothing is returned.
const DocumentsModule* Module()
{
    QLibrary library(QCoreApplication::applicationDirPath() +
                     QLatin1String("/" TAVELO_DOCUMENTS_MODULE));
    const auto entry = reinterpret_cast<decltype(&TaveloDocumentsModule)>(
        library.resolve("TaveloDocumentsModule"));
    if (entry == nullptr) {
        qWarning("Tavelo : %s", qPrintable(library.errorString()));
        return nullptr;
    }
    return entry();
}

// Why no document can be made, in French, as the reason the windows' messages give.
QString Missing()
{
    return QStringLiteral("le module des documents de Tavelo est introuvable");
}

} // namespace

namespace MealDocuments {

void Print(QWidget& parent, const Meal& meal, const std::function<void(QString)>& failed)
{
    if (const DocumentsModule* module = Module(); module != nullptr)
        module->print(parent, meal, Platform::PrintDialogPrintsToAFile(), failed);
    else
        failed(QStringLiteral("Le repas n'a pas pu être imprimé : %1.").arg(Missing()));
}

QString SavePdf(const Meal& meal, const QString& path)
{
    const DocumentsModule* module = Module();
    return module != nullptr ? module->savePdf(meal, path) : Missing();
}

QByteArray Pdf(const Meal& meal)
{
    const DocumentsModule* module = Module();
    return module != nullptr ? module->pdf(meal) : QByteArray();
}

} // namespace MealDocuments
