// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_setup.h"

#include "activation_return.h"
#include "controls/tavelo_icon.h"
#include "dialogs_on_screen.h"
#include "french_dialogs.h"
#include "platform/platform.h"

#include <QApplication>

void SetUpApplication()
{
    // Without it the program still runs, with Qt's dialogs in English.
    if (!UseFrenchDialogs(Platform::QtTranslationsFolder()))
        qWarning("Tavelo : la traduction française de Qt est introuvable, ses boîtes de dialogue "
                 "seront en anglais.");
    QApplication::setWindowIcon(TaveloIcon());
    Platform::LoadBundledFonts();
    ActivationReturn::Install();
    DialogsOnScreen::Install();
    Platform::WatchWindows();
}
