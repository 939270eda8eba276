// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

namespace {

QFont Sans(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Sizes are fractional, hence the floating-point setter: 8.25 at scale 1.5 asks for 12.375
    // points. The size must be above zero, so the scale must be too.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont MakeFont(FontChoice row, double scale)
{
    switch (row) {
    case FontChoice::Window:
        return Sans(8.25 * scale);
    case FontChoice::Sans975:
        return Sans(9.75 * scale);
    case FontChoice::Sans975Bold:
        return Sans(9.75 * scale, true);
    case FontChoice::Sans12:
        return Sans(12 * scale);
    case FontChoice::Fixedsys9: {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSizeF(9 * scale);
        return font;
    }
    }
    // Reached only by a value that none of the cases names, which gets the window's font.
    return Sans(8.25 * scale);
}
