// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

// The clipboard's tables read back as a spreadsheet or a word processor would: rows of cells.
using Table = std::vector<QStringList>;

inline Table ParsePlainTable(const QString& text)
{
    Table table;
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        table.push_back(line.split(QLatin1Char('\t')));
    return table;
}

// The rows of the one <table>, each cell as its text; a heading cell is marked with a "#".
inline Table ParseHtmlTable(const QString& html)
{
    Table table;
    int tables = 0;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("table")) {
            ++tables;
        } else if (xml.name() == QLatin1String("tr")) {
            table.emplace_back();
        } else if (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")) {
            const QString mark =
                xml.name() == QLatin1String("th") ? QStringLiteral("#") : QString();
            table.back().push_back(mark + xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tables, 1);
    return table;
}
