// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tavelo_copy_to_browser, (), {
    // Without the asynchronous clipboard Qt runs the copy command itself.
    if (navigator.clipboard && navigator.clipboard.readText)
        document.execCommand("copy");
});
EM_JS(void, tavelo_quiet_permission_queries, (), {
    const permissions = navigator.permissions;
    if (!permissions || !permissions.query)
        return;
    const query = permissions.query.bind(permissions);
    permissions.query = descriptor => {
        const asked = query(descriptor);
        // The caller still has the rejection, if it waits for the answer.
        asked.catch(() => {});
        return asked;
    };
});
// clang-format on

} // namespace

namespace WebClipboard {

void QuietPermissionQueries()
{
    tavelo_quiet_permission_queries();
}

void Install()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The copy command needs the user's key or click, which the copy is still answering.
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                     [] { tavelo_copy_to_browser(); });
}

} // namespace WebClipboard
