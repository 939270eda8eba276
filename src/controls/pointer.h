// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Keeps every pointer event over a passive control (a label, the menu list) at that control, so
// none reaches the window, whose own mouseMoveEvent takes what arrives as movement over the bare
// background.
//
// Two things in Qt do that, and only together. A movement with no button held is dropped at a
// control without mouse tracking, and goes no further: the control need not accept it (and
// never sees it). A movement with a button held, a press or a release goes to the control and,
// when the control ignores it, as QLabel and QFrame do, on to its parent: only
// Qt::WA_NoMousePropagation stops that. The attribute also covers the first case should the
// control ever track the mouse.
inline void PointerStaysHere(QWidget& control)
{
    control.setAttribute(Qt::WA_NoMousePropagation);
}
