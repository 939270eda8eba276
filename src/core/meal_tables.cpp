// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_tables.h"

#include <QStringList>

namespace {

using Cells = QStringList;

// One cell for each heading, in the same order. The empty second cell holds the portion's place,
// so that the energy stays under kcal and the grams under their nutrients.
Cells TotalsRow(const Meal& meal)
{
    return {QStringLiteral("Total"), QString(),        meal.totals.kcal,
            meal.totals.lip,         meal.totals.prot, meal.totals.glu};
}

QString HtmlRow(const Cells& cells, const char* tag)
{
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
    const QString close = QStringLiteral("</%1>").arg(QLatin1String(tag));
    QString row = QStringLiteral("<tr>");
    // Only the cell's text is escaped: an ampersand or angle bracket in a food's name becomes an
    // entity, so it cannot be read as a tag.
    for (const QString& cell : cells)
        row += open + cell.toHtmlEscaped() + close;
    return row + QStringLiteral("</tr>\n");
}

} // namespace

QString MealPlainTable(const Meal& meal)
{
    QString text = MealColumnHeadings().join(QLatin1Char('\t')) + QLatin1Char('\n');
    // With no rows the table still has two lines, the headings and the totals.
    for (const MealRow& row : meal.rows)
        text += MealRowCells(row).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text + TotalsRow(meal).join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QString MealHtmlTable(const Meal& meal)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"/></head><body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    html += HtmlRow(MealColumnHeadings(), "th");
    for (const MealRow& row : meal.rows)
        html += HtmlRow(MealRowCells(row), "td");
    // The totals are written as heading cells, which sets them apart from the foods.
    html += HtmlRow(TotalsRow(meal), "th");
    return html + QStringLiteral("</table>\n</body></html>\n");
}
