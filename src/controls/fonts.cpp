#include "fonts.h"

namespace {

QFont sans(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont MakeFont(FontSpec spec)
{
    switch (spec) {
    case FontSpec::Window:
        return sans(8.25);
    case FontSpec::Sans975:
        return sans(9.75);
    case FontSpec::Sans975Bold:
        return sans(9.75, true);
    case FontSpec::Sans12:
        return sans(12);
    case FontSpec::Fixedsys9: {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSizeF(9);
        return font;
    }
    }
    return sans(8.25);
}
