// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_page.h"

#include <emscripten.h>

namespace {

// One handler for the whole program: a second Start replaces it, and before the first a press is
// dropped.
void (*pressedHandler)(QAccessible::Id) = nullptr;

// clang-format off
EM_JS(void, tavelo_accessible_start, (), {
    taveloAccessible.start(function(id) { Module["_tavelo_accessible_pressed"](id); });
});
// UTF8ToString reads up to the first zero byte and JSON.parse throws on empty or malformed text,
// so the bytes must be complete, zero-terminated JSON.
EM_JS(void, tavelo_accessible_show, (const char* windows), {
    taveloAccessible.show(JSON.parse(UTF8ToString(windows)));
});
EM_JS(void, tavelo_accessible_update, (const char* node), {
    taveloAccessible.update(JSON.parse(UTF8ToString(node)));
});
EM_JS(void, tavelo_accessible_announce, (const char* sentence), {
    taveloAccessible.announce(UTF8ToString(sentence));
});
// clang-format on

} // namespace

// What the page calls when a screen reader presses one of its buttons.
extern "C" EMSCRIPTEN_KEEPALIVE void tavelo_accessible_pressed(unsigned id)
{
    if (pressedHandler != nullptr)
        pressedHandler(id);
}

namespace AccessiblePage {

void Start(void (*pressed)(QAccessible::Id))
{
    // Set before the page starts, so that a press it reports finds the handler.
    pressedHandler = pressed;
    tavelo_accessible_start();
}

void ShowWindows(const QByteArray& windows)
{
    tavelo_accessible_show(windows.constData());
}

void UpdateNode(const QByteArray& node)
{
    tavelo_accessible_update(node.constData());
}

void Announce(const QString& sentence)
{
    // The temporary UTF-8 bytes last until the call returns; UTF8ToString has copied them by then.
    tavelo_accessible_announce(sentence.toUtf8().constData());
}

} // namespace AccessiblePage
