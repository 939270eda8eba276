// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Reads a PDF back with Debian's poppler-utils, as a reader of the file would see it.

// The program's output; a missing program fails the test with the package to install.
inline QByteArray RunPoppler(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString()
                      << " is missing: install the Debian package poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The text of all pages, laid out as on the page; each page ends with a form feed.
inline QString PdfText(const QString& pdf)
{
    return QString::fromUtf8(RunPoppler(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// The text of each page, the first page first.
inline QStringList PdfPageTexts(const QString& pdf)
{
    QStringList pages = PdfText(pdf).split(QLatin1Char('\f'));
    // What follows the last page's form feed is no page.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The number of pages as pdfinfo counts them; 0 when it gives none.
inline int PdfPageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(RunPoppler(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(R"((^|\n)Pages:\s+(\d+))")).match(info);
    EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
    return pages.captured(2).toInt();
}

// Page number `page` (from 1) as a picture at dpi dots per inch.
inline QImage PdfPage(const QString& pdf, int dpi, int page = 1)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    RunPoppler(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi), pdf,
                base});
    return QImage(base + QStringLiteral(".png"));
}

// A word as pdftotext places it: its box in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of each page, the first page first, each page's in pdftotext's reading order.
inline std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf)
{
    QXmlStreamReader xhtml(RunPoppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<std::vector<PdfWord>> pages;
    while (!xhtml.atEnd()) {
        if (xhtml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xhtml.name() == QStringLiteral("page")) {
            pages.emplace_back();
        } else if (xhtml.name() == QStringLiteral("word") && !pages.empty()) {
            const QXmlStreamAttributes a = xhtml.attributes();
            const auto at = [&a](const char* name) {
                return a.value(QLatin1String(name)).toDouble();
            };
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            pages.back().push_back({xhtml.readElementText(), box});
        }
    }
    EXPECT_FALSE(xhtml.hasError()) << xhtml.errorString().toStdString();
    return pages;
}

// Whether two words stand on one line: their boxes share more than half the height of the lower.
inline bool SameLine(const PdfWord& a, const PdfWord& b)
{
    const double overlap =
        std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
    return overlap > 0.5 * std::min(a.box.height(), b.box.height());
}

// The lines of a page's words from the top down, each line's words from left to right.
inline std::vector<std::vector<PdfWord>> PdfLines(std::vector<PdfWord> words)
{
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& word : words) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&word](const auto& l) {
            return SameLine(l.front(), word);
        });
        if (line == lines.end())
            lines.push_back({word});
        else
            line->push_back(word);
    }
    for (std::vector<PdfWord>& line : lines)
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return a.front().box.top() < b.front().box.top();
    });
    return lines;
}

// The words of a line, one space between each.
inline QString LineText(const std::vector<PdfWord>& line)
{
    QStringList words;
    for (const PdfWord& word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}
