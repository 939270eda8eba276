// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The text of "À propos de Tavelo": the version, the licence and the sources of the figures
// that the windows name.
QString AboutTavelo();

// Shows it in a message box over parent, without waiting for it to close.
void ShowAboutTavelo(QWidget& parent);
