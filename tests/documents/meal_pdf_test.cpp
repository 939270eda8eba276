// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/sheet_pages.h"
#include "documents/meal_pdf.h"
#include "documents/meal_sheet_painter.h"
#include "poppler.h"
#include "windows/meal_fixture.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <vector>

namespace {

// A4 in points, as a PDF's MediaBox gives it: 595.28 × 841.89, which Qt rounds to whole points.
const QRegularExpression
    A4MediaBox(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+595(\.\d+)?\s+84[12](\.\d+)?\s*\])"));

// Whitespace-separated words of a line, as a test of what stands in a row of the sheet.
QString Row(std::initializer_list<const char*> cells)
{
    QStringList words;
    for (const char* cell : cells)
        words << QRegularExpression::escape(::Localised(cell));
    return words.join(QStringLiteral("\\s+"));
}

// A line of the list as its row on the sheet, at the start of a line of the text.
QString ListLine(const MealRow& row)
{
    QStringList words;
    for (const QString& cell :
         {ListedName(row), row.portion, row.kcal, row.lipids, row.proteins, row.carbohydrates})
        words << QRegularExpression::escape(cell);
    return QStringLiteral("(^|\\n)[ \\t]*") + words.join(QStringLiteral("\\s+")) +
           QStringLiteral("(?=\\s)");
}

QString Headings()
{
    return Row({"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"});
}

class MealPdfTest : public MealFixture {
protected:
    QString Written()
    {
        const QString path = folder.filePath(QStringLiteral("repas.pdf"));
        EXPECT_EQ(WriteMealPdf(MealOnFixedDay(), path), QString());
        return path;
    }

    // A new meal of that many foods, clicked in the catalogue's order and round again, so that
    // lines next to each other differ.
    void Compose(int foods)
    {
        ui.Click("Command3");
        for (int i = 0; i < foods; ++i)
            ui.Click("Command1", i % Aliments::FoodCount);
    }
};

// What holds on every system, without poppler: a PDF of one A4 page.
TEST_F(MealPdfTest, WritesOneA4PageOfPdf)
{
    QFile file(Written());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(QString::fromLatin1(pdf).contains(A4MediaBox));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("repas.pdf")})
        << "the temporary file was left behind";
}

TEST_F(MealPdfTest, ReadsBackTheListTotalsAndEquivalents)
{
    const QString text = PdfText(Written());
    const std::vector<QString> expected = {
        QStringLiteral("Mon repas\\s+20 décembre 2026"),
        Row({"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"}),
        Row({"hamburger", "102 g", "253.98", "9.588", "12.342", "29.58"}),
        Row({"Coca Cola petit", "25 cl", "102.5", "0", "0", "25.75"}),
        Row({"Coca Cola petit", "25 cl", "102.5", "0", "0", "25.75"}),
        Row({"MOINS: Coca Cola petit", "25 cl", "-102.5", "0", "0", "-25.75"}),
        Row({"KCal", "KJ", "LIPIDES (g)", "PROTIDES (g)", "GLUCIDES (g)"}),
        Row({"356.48", "1490.09", "9.588", "12.342", "55.33"}),
        QStringLiteral("12\\s+15\\s+71\\s+En g\\."), // floors of 12.41, 15.97 and 71.61 %
        QStringLiteral("24\\s+13\\s+62\\s+En KJ"),
        QStringLiteral("Dépense énergétique moyenne pour quelques activités correspondant à"),
        QRegularExpression::escape(::Localised("356.48 KCal, soit 1490.09 KJ :")),
        QStringLiteral("dormir pendant 7 h 27 min"),
        QStringLiteral("OU marche à pied pendant 3 h 6 min"),
        QStringLiteral("OU vélo pendant 0 h 29 min"),
        QStringLiteral("OU sport d'équipe pendant 0 h 29 min"),
        QStringLiteral("OU monter 99 étages par un escalier"),
        QStringLiteral("Rappel du besoin énergétique journalier moyen pour:"),
        QStringLiteral("Une femme: 9000 KJ"),
        QStringLiteral("Un adolescent: 10000 à 12000 KJ"),
        QStringLiteral("Etude réalisée par le laboratoire de la Société Scientifique d'Hygiène "
                       "Alimentaire"),
        QStringLiteral("Chiffres d'après Sciences de la Vie et de la Terre - 3e - programme 1999 - "
                       "Bréal"),
    };
    // In this order, each on a line of its own.
    qsizetype from = 0;
    for (const QString& line : expected) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(^|\\n)\\s*") + line).match(text, from);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString() << "\nin\n" << text.toStdString();
        from = match.capturedEnd();
    }
}

// A meal of one food fits its page; one of 200 runs over several, at the list's own size of
// type: each page numbered and headed, each line once and in order, the summary once at the end.
TEST_F(MealPdfTest, TheWholeListOverAsManyPagesAsItNeeds)
{
    for (const int foods : {1, 200}) {
        SCOPED_TRACE(testing::Message() << foods << " foods");
        Compose(foods);
        const Meal sheet = MealOnFixedDay();
        ASSERT_EQ(sheet.rows.size(), static_cast<std::size_t>(foods));
        const QString path = Written();
        const int count = PdfPageCount(path);
        if (foods == 1) {
            EXPECT_EQ(count, 1);
        }
        // No fewer pages than rows of 5.5 mm take on 297 mm of paper.
        EXPECT_GE(count, std::ceil(foods * SheetPages::RowHeight / 297.0));
        EXPECT_EQ(static_cast<std::size_t>(count), SheetPages::Split(sheet.rows.size()).size());

        const QStringList pages = PdfPageTexts(path);
        ASSERT_EQ(pages.size(), count);
        const QRegularExpression pupil(QStringLiteral("(^|\\n)\\s*Nom :\\s*…+\\s+Classe :\\s*…+"));
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(testing::Message() << "page " << k + 1);
            const QString& page = pages[k];
            EXPECT_TRUE(page.contains(QRegularExpression(
                QStringLiteral("\\bPage\\s+%1\\s+/\\s+%2\\b").arg(k + 1).arg(count))))
                << page.toStdString();
            EXPECT_TRUE(page.contains(QRegularExpression(Headings())));
            EXPECT_EQ(page.contains(pupil), k == 0);
            EXPECT_EQ(page.count(QStringLiteral("Totaux du repas")), k + 1 == count ? 1 : 0);
        }

        // In order, and as often as the meal has them: lines repeat once the catalogue is round.
        const QString text = pages.join(QLatin1Char('\f'));
        qsizetype from = 0;
        std::map<QString, qsizetype> times;
        for (const MealRow& row : sheet.rows) {
            const QRegularExpressionMatch match =
                QRegularExpression(ListLine(row)).match(text, from);
            ASSERT_TRUE(match.hasMatch()) << ListLine(row).toStdString();
            from = match.capturedEnd();
            ++times[ListLine(row)];
        }
        for (const auto& [row, expected] : times)
            EXPECT_EQ(text.count(QRegularExpression(row)), expected) << row.toStdString();
        EXPECT_GT(text.indexOf(QStringLiteral("Totaux du repas")), from);
    }
}

// The picture of the last page: A4, and each bar's segments in the window's colours.
TEST_F(MealPdfTest, DrawsTheBarsInTheWindowsColours)
{
    constexpr int Dpi = 72;
    const QString path = Written();
    const QImage page = PdfPage(path, Dpi, PdfPageCount(path));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);

    const Meal sheet = MealOnFixedDay();
    const auto pixel = [&](QPointF mm) {
        return page.pixelColor(static_cast<int>(mm.x() / 25.4 * Dpi),
                               static_cast<int>(mm.y() / 25.4 * Dpi));
    };
    const std::array<QColor, 3> colours{QColor(255, 255, 192), QColor(255, 128, 128),
                                        QColor(128, 128, 255)};
    for (int k = 0; k < 2; ++k) {
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(testing::Message() << "bar " << k << " segment " << n);
            const QRectF segment = MealSheet::SegmentRect(sheet, k, n);
            ASSERT_GT(segment.width(), 5.0);
            // Near the left end, clear of the centred percentage.
            const QColor seen = pixel({segment.left() + 2.0, segment.center().y()});
            EXPECT_NEAR(seen.red(), colours[n].red(), 6);
            EXPECT_NEAR(seen.green(), colours[n].green(), 6);
            EXPECT_NEAR(seen.blue(), colours[n].blue(), 6);
        }
        // The last segment ends where the frame does: beyond it is the white paper.
        const QRectF frame = MealSheet::BarFrameRect(k);
        EXPECT_EQ(pixel({frame.right() + 2.0, frame.center().y()}), QColor(Qt::white));
    }
}

TEST_F(MealPdfTest, AnEmptyMealHasAnEmptyListZerosAndEmptyBars)
{
    ui.Click("Command3");
    const QString path = Written();
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QRegularExpression(Row({"0", "0", "0", "0", "0"}))));
    EXPECT_FALSE(text.contains(QStringLiteral("hamburger")));
    EXPECT_TRUE(text.contains(QStringLiteral("OU monter 0 étages")));

    const QImage page = PdfPage(path, 72);
    ASSERT_FALSE(page.isNull());
    const QRectF frame = MealSheet::BarFrameRect(0);
    EXPECT_EQ(page.pixelColor(static_cast<int>(frame.left() / 25.4 * 72) + 10,
                              static_cast<int>(frame.center().y() / 25.4 * 72)),
              QColor(Qt::white));
}

// A printer gets the very page the PDF does: here a printer that prints to a PDF file.
TEST_F(MealPdfTest, APrinterReceivesTheSameSheet)
{
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ASSERT_TRUE(MealSheet::Draw(printer, MealOnFixedDay()));
    }
    const QString printed = PdfText(path);
    EXPECT_EQ(printed, PdfText(Written()));
    EXPECT_TRUE(printed.contains(QStringLiteral("OU monter 99 étages")));
}

} // namespace
