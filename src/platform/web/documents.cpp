// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QFileDialog>

#include <emscripten.h>

namespace {

// A new tab holding the PDF, where the browser's own PDF viewer, Chromium's and Firefox's alike,
// offers to print it with the print dialog it has for documents. The tab opens within the key
// press or the click that asked for it, as browsers require of a page that opens one. Its address
// stays valid while the program's page is open, so that the tab can be reloaded.
// clang-format off
EM_JS(bool, tavelo_open_pdf, (const char* data, int size), {
    const blob = new Blob([HEAPU8.subarray(data, data + size)], { type: "application/pdf" });
    return window.open(URL.createObjectURL(blob), "_blank") !== null;
});
// clang-format on

} // namespace

namespace Platform {

bool HandToBrowser(DocumentUse use, const QString& fileName, const std::function<QByteArray()>& pdf,
                   const std::function<void(QString)>& failed)
{
    const QByteArray bytes = pdf();
    if (bytes.isEmpty()) {
        failed(QStringLiteral("le document n'a pas pu être écrit"));
        return true;
    }
    switch (use) {
    case DocumentUse::Save:
        // Qt hands the bytes to the browser as a download: the browser asks where, or puts it
        // in its downloads folder, as the user has set it to.
        QFileDialog::saveFileContent(bytes, fileName);
        break;
    case DocumentUse::Print:
        if (!tavelo_open_pdf(bytes.constData(), static_cast<int>(bytes.size())))
            failed(QStringLiteral("le navigateur a empêché la page d'ouvrir un nouvel onglet ; "
                                  "autorisez-la à ouvrir des fenêtres, puis recommencez"));
        break;
    }
    return true;
}

} // namespace Platform
