// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_text.h"

#include "core/tally.h"

#include <QHash>

namespace {

// %1 is the control's text. The bars' segments are named as their frames are ("En g.",
// "En KJ"): the first bar shares the grams, the second the energy.
QString UnitPattern(const QString& window, const QString& control)
{
    // Both tables are built once, at the first call, and kept. The keys are full objectNames, so a
    // segment is found only with its bar's index in brackets: "pcLip(0)" for the mass, "pcLip(1)"
    // for the energy. Renaming a control in its layout without renaming it here makes its figure
    // lose its unit.
    static const QHash<QString, QString> menu{
        {QStringLiteral("LblKCal"), QStringLiteral("%1 kcal")},
        {QStringLiteral("LblKJ"), QStringLiteral("%1 kJ")},
        {QStringLiteral("LblLip"), QStringLiteral("%1 g de lipides")},
        {QStringLiteral("LblProt"), QStringLiteral("%1 g de protides")},
        {QStringLiteral("LblGlu"), QStringLiteral("%1 g de glucides")},
        {QStringLiteral("pcLip(0)"), QStringLiteral("lipides : %1 % de la masse")},
        {QStringLiteral("pcProt(0)"), QStringLiteral("protides : %1 % de la masse")},
        {QStringLiteral("pcGlu(0)"), QStringLiteral("glucides : %1 % de la masse")},
        {QStringLiteral("pcLip(1)"), QStringLiteral("lipides : %1 % de l'énergie")},
        {QStringLiteral("pcProt(1)"), QStringLiteral("protides : %1 % de l'énergie")},
        {QStringLiteral("pcGlu(1)"), QStringLiteral("glucides : %1 % de l'énergie")},
    };
    static const QHash<QString, QString> equivalents{
        {QStringLiteral("LblKCal"), QStringLiteral("%1 kcal")},
        {QStringLiteral("LblKJ"), QStringLiteral("%1 kJ")},
        {QStringLiteral("Hdormir"), QStringLiteral("%1 h")},
        {QStringLiteral("Mdormir"), QStringLiteral("%1 min")},
        {QStringLiteral("Hmarche"), QStringLiteral("%1 h")},
        {QStringLiteral("Mmarche"), QStringLiteral("%1 min")},
        {QStringLiteral("Hvelo"), QStringLiteral("%1 h")},
        {QStringLiteral("Mvelo"), QStringLiteral("%1 min")},
        {QStringLiteral("Hequipe"), QStringLiteral("%1 h")},
        {QStringLiteral("Mequipe"), QStringLiteral("%1 min")},
        {QStringLiteral("monter"), QStringLiteral("%1 étages")},
    };
    // The window picks the table, since LblKCal and LblKJ exist in both. A control that is not
    // listed, or another window, gives an empty pattern, which WithUnit takes to mean that the
    // text needs no unit.
    if (window == QLatin1String("Form1"))
        return menu.value(control);
    if (window == QLatin1String("Form2"))
        return equivalents.value(control);
    return {};
}

QString Capitalised(QString text)
{
    // An empty text has no first character to write to.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

namespace SpokenText {

QString WithUnit(const QString& window, const QString& control, const QString& text)
{
    const QString pattern = UnitPattern(window, control);
    // An empty text stays empty, so that a unit is never read without its figure. In "%1 % de la
    // masse" only %1 is replaced: a per cent sign followed by a space is no place marker, so "40"
    // gives "lipides : 40 % de la masse".
    return pattern.isEmpty() || text.isEmpty() ? text : pattern.arg(text);
}

QString FoodListed(const QString& line, const QString& kcal)
{
    const bool subtracted = line.startsWith(SubtractedLinePrefix);
    // The prefix goes before the name is capitalised, or the capital would fall on the prefix
    // instead of the food.
    const QString food = subtracted ? line.mid(SubtractedLinePrefix.size()) : line;
    // The three texts go in with one call, so a "%2" inside a food's name would not be taken for a
    // marker.
    return QStringLiteral("%1 %2. %3 kcal au total.")
        .arg(Capitalised(food), subtracted ? QStringLiteral("retiré") : QStringLiteral("ajouté"),
             kcal);
}

QString MenuEmptied()
{
    return QStringLiteral("Menu remis à zéro.");
}

QString EquivalentsOpened(const QString& kcal, const QString& sleepHours,
                          const QString& sleepMinutes, const QString& walkHours,
                          const QString& walkMinutes)
{
    return QStringLiteral("Équivalences de %1 kcal : dormir %2 h %3 min, ou marcher %4 h %5 min.")
        .arg(kcal, sleepHours, sleepMinutes, walkHours, walkMinutes);
}

QString EquivalentsClosed()
{
    return QStringLiteral("Retour au menu.");
}

} // namespace SpokenText
