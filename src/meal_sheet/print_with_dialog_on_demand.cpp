// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_module.h"

#include <QCoreApplication>
#include <QLibrary>

void PrintWithDialog(QWidget& parent, const PrintJob& job)
{
    // Qt's print support is loaded, and its thousands of symbols bound, when the user first
    // prints rather than at every start. The module lies where the installation puts it
    // relative to the program (TAVELO_PRINT_MODULE), which the build tree mirrors for its own
    // programs; once loaded it stays loaded, and loading it again costs nothing.
    QLibrary module(QCoreApplication::applicationDirPath() +
                    QLatin1String("/" TAVELO_PRINT_MODULE));
    const auto print =
        reinterpret_cast<decltype(&TaveloPrintWithDialog)>(module.resolve("TaveloPrintWithDialog"));
    if (print == nullptr) {
        qWarning("Tavelo : %s", qPrintable(module.errorString()));
        job.failed(QStringLiteral("L'impression n'est pas disponible : le module d'impression de "
                                  "Tavelo est introuvable. Enregistrez le repas en PDF, puis "
                                  "imprimez ce fichier."));
        return;
    }
    print(parent, job);
}
