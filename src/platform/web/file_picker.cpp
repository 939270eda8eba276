// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QFileDialog>

namespace Platform {

bool TakeFromBrowser(
    const QString& suffix,
    const std::function<void(const QString& name, const QByteArray& bytes)>& opened)
{
    // The browser's own picker, within the key press or the click that asked for it, as browsers
    // require; a picker closed without a file gives an empty name.
    QFileDialog::getOpenFileContent(suffix, [opened](const QString& name, const QByteArray& bytes) {
        if (!name.isEmpty())
            opened(name, bytes);
    });
    return true;
}

} // namespace Platform
