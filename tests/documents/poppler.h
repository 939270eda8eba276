// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
