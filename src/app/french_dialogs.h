// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Makes the toolkit's dialogs (choosing a file, printing, a question) speak French, whatever
// language the user's session asks for: Qt's own dialogs rather than the system's, which speak
// the session's language, with Qt's French from qtbase_fr.qm in qtTranslations. Call it once the
// application object exists. Returns false, leaving Qt's English, when that file cannot be read.
bool UseFrenchDialogs(const QString& qtTranslations);
