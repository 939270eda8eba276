// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_pdf.h"

#include "meal_sheet_painter.h"
#include "whole_file.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray MealPdfBytes(const Meal& meal)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavelo"));
        writer.setTitle(QStringLiteral("Mon repas"));
        if (!MealSheet::Draw(writer, meal))
            return {};
    }
    return pdf;
}

QString WriteMealPdf(const Meal& meal, const QString& path)
{
    // Drawn whole before the file is touched, so that its size is known when the disk is short.
    const QByteArray pdf = MealPdfBytes(meal);
    if (pdf.isEmpty())
        return QStringLiteral("la page n'a pas pu être dessinée");
    return WriteWholeFile(path, pdf);
}
