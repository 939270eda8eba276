// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_style.h"

#include "fonts.h"
#include "tavelo_icon.h"
#include "vb_colour.h"

#include <QWidget>

// Edits a copy of the window's palette and sets it back, so roles not named here keep their
// colours; auto-fill is what gets the background colour painted.
void StyleWindow(QWidget& window, std::uint32_t background)
{
    window.setWindowIcon(TaveloIcon());
    window.setFont(MakeFont(FontChoice::Window));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, VbColour(background));
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::ButtonText, Qt::black);
    window.setPalette(colours);
    window.setAutoFillBackground(true);
}
