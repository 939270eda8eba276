// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

namespace {

QFont Sans(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont MakeFont(FontChoice row)
{
    switch (row) {
    case FontChoice::Window:
        return Sans(8.25);
    case FontChoice::Sans975:
        return Sans(9.75);
    case FontChoice::Sans975Bold:
        return Sans(9.75, true);
    case FontChoice::Sans12:
        return Sans(12);
    case FontChoice::Fixedsys9: {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSizeF(9);
        return font;
    }
    }
    return Sans(8.25);
}
