// SPDX-License-Identifier: GPL-3.0-or-later
#include "page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tavelo_hold_screen, (int width, int height, int rgb, double smallest), {
    taveloPage.holdScreen(width, height, '#' + rgb.toString(16).padStart(6, '0'), smallest);
});
EM_JS(void, tavelo_show_ended, (), {
    taveloPage.showEnded();
});
EM_JS(void, tavelo_show_start_failure, (const char* line), {
    taveloPage.showStartFailure(UTF8ToString(line));
});
EM_JS(void, tavelo_ask_before_leaving, (bool ask), {
    taveloPage.askBeforeLeaving(ask);
});
EM_JS(bool, tavelo_touch_first, (), {
    return matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
});
// clang-format on

} // namespace

namespace Page {

void HoldScreen(QSize size, QColor background, double smallestScale)
{
    // rgb() fills the top byte with 0xFF, which would make the int negative; the mask leaves only
    // red, green and blue. Red 0, green 128, blue 255 gives 0x0080FF, which toString(16) writes as
    // "80ff" and padStart completes to "#0080ff".
    tavelo_hold_screen(size.width(), size.height(), static_cast<int>(background.rgb() & 0xFFFFFFU),
                       smallestScale);
}

void ShowEnded()
{
    tavelo_show_ended();
}

void ShowStartFailure(const QString& line)
{
    // The UTF-8 bytes are a temporary that lasts until the call returns; the page's side makes its
    // own string from them first.
    tavelo_show_start_failure(line.toUtf8().constData());
}

bool TouchFirst()
{
    return tavelo_touch_first();
}

void AskBeforeLeaving(bool ask)
{
    tavelo_ask_before_leaving(ask);
}

} // namespace Page
