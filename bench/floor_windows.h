// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

// Windows of the menu window's size that Tavelo's start-up is measured against.

// A window with one line of text in Liberation Sans 10 pt: the least a window with text pays.
std::unique_ptr<QWidget> MakeOneLabelWindow();

// The menu window built the usual way from its own layout tables: stock push buttons and labels
// coloured by style sheets, and a list widget for the menu list.
std::unique_ptr<QWidget> MakeStockWindow();
