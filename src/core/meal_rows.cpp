// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_rows.h"

#include "aliments.h"
#include "number_text.h"
#include "tally.h"

#include <QStringList>

// Turns the menu list's text back into rows for tables. MealRows splits it into lines, takes the
// subtraction prefix off, finds the food through FoodNamed by an exact, case-sensitive match, and
// works out the portion's values afresh from the catalogue. ListedName puts the prefix back when a
// row is shown.
std::optional<int> FoodNamed(const QString& name)
{
    for (int i = 0; i < Aliments::FoodCount; ++i)
        if (Aliments::At(i).Nom == name)
            return i;
    return std::nullopt;
}

QString ListedName(const MealRow& row)
{
    return row.subtracted ? SubtractedLinePrefix + row.food : row.food;
}

QStringList MealColumnHeadings()
{
    return {QStringLiteral("Aliment"),      QStringLiteral("Portion"),
            QStringLiteral("kcal"),         QStringLiteral("Lipides (g)"),
            QStringLiteral("Protides (g)"), QStringLiteral("Glucides (g)")};
}

// The order must stay that of MealColumnHeadings, since nothing but position ties a cell to its
// heading.
QStringList MealRowCells(const MealRow& row)
{
    return {ListedName(row), row.portion, row.kcal, row.lipids, row.proteins, row.carbohydrates};
}

std::vector<MealRow> MealRows(const QString& menuList, QChar separator)
{
    std::vector<MealRow> rows;
    // Each listed line ends with a line feed, so the split leaves an empty last part, dropped
    // here.
    for (const QString& line : menuList.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const bool subtracted = line.startsWith(SubtractedLinePrefix);
        const QString name = subtracted ? line.mid(SubtractedLinePrefix.size()) : line;
        const std::optional<int> index = FoodNamed(name);
        if (!index)
            continue;
        const Aliment& food = Aliments::At(*index);
        const PortionValues portion = PortionOf(food);
        const double sign = subtracted ? -1.0 : 1.0;
        // A subtracted portion of 12.5 kcal gives "-12,5" with a comma as separator.
        const auto value = [&](double x) {
            return NumberText(sign * x, separator);
        };
        rows.push_back({name, subtracted,
                        QString::number(food.Portion) +
                            (food.Liquide != 0 ? QStringLiteral(" cl") : QStringLiteral(" g")),
                        value(portion.energy), value(portion.lipids), value(portion.proteins),
                        value(portion.carbohydrates)});
    }
    return rows;
}
