// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_sheet/meal_fixture.h"
#include "meal_sheet/meal_pdf.h"
#include "meal_sheet/meal_sheet_painter.h"
#include "meal_sheet/poppler.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// A4 in points, as a PDF's MediaBox gives it: 595.28 × 841.89, which Qt rounds to whole points.
const QRegularExpression
    A4MediaBox(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+595(\.\d+)?\s+84[12](\.\d+)?\s*\])"));

// Whitespace-separated words of a line, as a test of what stands in a row of the sheet.
QString Row(std::initializer_list<const char*> cells)
{
    QStringList words;
    // Localised() comes before escape(), so the separator it puts in is escaped too: "253.98"
    // becomes 253\.98 where the locale writes a point and 253\,98 where it writes a comma. The
    // escaping also makes the brackets of "Lipides (g)" literal. Cells are joined by \s+, since
    // the width of the gaps in the laid-out text depends on the columns.
    for (const char* cell : cells)
        words << QRegularExpression::escape(::Localised(cell));
    return words.join(QStringLiteral("\\s+"));
}

class MealPdfTest : public MealFixture {
protected:
    // Writes the fixture's meal afresh at each call, always to the same name, so a later call
    // replaces the earlier file. An empty string from WriteMealPdf means success. A failure is
    // recorded without stopping the test, and the path is returned all the same.
    QString written()
    {
        const QString path = folder.filePath(QStringLiteral("repas.pdf"));
        EXPECT_EQ(WriteMealPdf(meal(), path), QString());
        return path;
    }
};

// What holds on every system, without poppler: a PDF of one A4 page.
TEST_F(MealPdfTest, WritesOneA4PageOfPdf)
{
    QFile file(written());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Latin-1 turns each byte into one character, so the binary streams in the file cannot upset
    // the search.
    EXPECT_TRUE(QString::fromLatin1(pdf).contains(A4MediaBox));
    // The character after /Page is part of what is counted, because "/Type /Pages", the node of
    // the page tree, would otherwise count as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("repas.pdf")})
        << "the temporary file was left behind";
}

TEST_F(MealPdfTest, ReadsBackTheListTotalsAndEquivalents)
{
    const QString text = PdfText(written());
    // These are regular expressions, not plain text. The third Coca Cola row takes one of the two
    // others away again, so the totals are those of a hamburger and one drink: 253.98 + 102.5 =
    // 356.48 kcal and 29.58 + 25.75 = 55.33 g of carbohydrates.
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
        // The search resumes where the last match ended, which is what makes the order count and
        // lets the two equal Coca Cola rows need two separate lines. Past the start of the text ^
        // no longer matches, so each later line must follow a line break. Nothing ties down the
        // end of a line.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("(^|\\n)\\s*") + line).match(text, from);
        // The loop must stop here on a miss: capturedEnd() would be -1, no place to search on
        // from.
        ASSERT_TRUE(match.hasMatch()) << line.toStdString() << "\nin\n" << text.toStdString();
        from = match.capturedEnd();
    }
}

// The picture of the page: A4, and each bar's segments in the window's colours.
TEST_F(MealPdfTest, DrawsTheBarsInTheWindowsColours)
{
    // At 72 dots per inch a pixel is a point, so the picture's size is directly that of the page
    // in points, give or take one for rounding.
    constexpr int Dpi = 72;
    const QString path = written();
    const QImage page = PdfPage(path, Dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);

    const Meal sheet = meal();
    // Turns a place on the sheet in millimetres into the pixel that holds it: 25.4 mm are 72
    // pixels, so 2 mm are 5.67.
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
            // The sample is taken 2 mm from the left end, so a segment must be wide enough to hold
            // it away from its edges and its percentage.
            ASSERT_GT(segment.width(), 5.0);
            // Near the left end, clear of the centred percentage.
            const QColor seen = pixel({segment.left() + 2.0, segment.center().y()});
            // The tolerance allows for small shifts in drawing, yet is far below what tells the
            // segments apart: their channels differ by 63 or more wherever they differ.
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
    // The click has to come before written(), which asks for the meal only when it is called.
    ui.click("Command3");
    const QString path = written();
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QRegularExpression(Row({"0", "0", "0", "0", "0"}))));
    EXPECT_FALSE(text.contains(QStringLiteral("hamburger")));
    EXPECT_TRUE(text.contains(QStringLiteral("OU monter 0 étages")));

    const QImage page = PdfPage(path, 72);
    ASSERT_FALSE(page.isNull());
    const QRectF frame = MealSheet::BarFrameRect(0);
    // Ten pixels at this resolution are about 3.5 mm inside the frame's left edge, where the first
    // segment would be if the bar had one.
    EXPECT_EQ(page.pixelColor(static_cast<int>(frame.left() / 25.4 * 72) + 10,
                              static_cast<int>(frame.center().y() / 25.4 * 72)),
              QColor(Qt::white));
}

// A printer gets the very page the PDF does: here a printer that prints to a PDF file.
TEST_F(MealPdfTest, APrinterReceivesTheSameSheet)
{
    // A name of its own, because written() below writes repas.pdf in the same folder.
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    {
        // The inner block ends the printer's life before pdftotext opens the file, so the output
        // is complete by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ASSERT_TRUE(MealSheet::Draw(printer, meal()));
    }
    const QString printed = PdfText(path);
    EXPECT_EQ(printed, PdfText(written()));
    EXPECT_TRUE(printed.contains(QStringLiteral("OU monter 99 étages")));
}

// Where no file can be written, each with its reason in French, and nothing left behind. Folders
// made read-only stop everyone but root; the kernel's /sys stops root too.
class MealPdfFailureTest : public MealFixture {};

TEST_F(MealPdfFailureTest, EachPlaceThatTakesNoFileHasItsReasonAndKeepsNoFile)
{
    const QString regular = folder.filePath(QStringLiteral("ordinary-file"));
    const QString locked = folder.filePath(QStringLiteral("locked"));
    const QString readOnly = folder.filePath(QStringLiteral("read-only.pdf"));
    // Both files are made empty, and before the permissions are taken away. The size of the
    // read-only one is compared with 0 at the end, to show that its content was not touched.
    for (const QString& file : {regular, readOnly}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("dossier.pdf")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("locked")));
    // Without the owner's write bit no entry can be added to the folder; the execute bit still
    // lets it be entered.
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(locked, readable));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    const auto native = [](const QString& path) {
        return QDir::toNativeSeparators(path);
    };

    // Root, and Windows for a folder, write wherever the permissions say no: those places are
    // tried only where they stop the test.
    QFile probe(locked + QStringLiteral("/probe"));
    // Opening for writing creates the file where it succeeds, so it is removed at once, before the
    // folders are listed.
    const bool lockedStops = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    const bool readOnlyStops = !QFileInfo(readOnly).isWritable();

    struct Case {
        const char* what;
        QString path;
        QString reason;
        bool applies;
    };
    std::vector<Case> cases = {
        {"a folder that does not exist", folder.filePath(QStringLiteral("absent/repas.pdf")),
         QStringLiteral("le dossier « %1 » n'existe pas")
             .arg(native(folder.filePath(QStringLiteral("absent")))),
         true},
        {"a file where the folder should be", regular + QStringLiteral("/repas.pdf"),
         QStringLiteral("« %1 » n'est pas un dossier").arg(native(regular)), true},
        {"the name of a folder", folder.filePath(QStringLiteral("dossier.pdf")),
         QStringLiteral("c'est le nom d'un dossier"), true},
        {"a read-only folder", locked + QStringLiteral("/repas.pdf"),
         QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il est en lecture "
                        "seule ou protégé)")
             .arg(native(locked)),
         lockedStops},
        {"a read-only file", readOnly, QStringLiteral("ce fichier est en lecture seule ou protégé"),
         readOnlyStops},
    };
    // Added only where /sys is really there, as on Linux.
    if (QFileInfo(QStringLiteral("/sys/kernel")).isDir())
        cases.push_back({"the kernel's /sys", QStringLiteral("/sys/repas.pdf"),
                         QStringLiteral("le dossier « %1 » n'accepte pas de nouveau fichier (il "
                                        "est en lecture seule ou protégé)")
                             .arg(native(QFileInfo(QStringLiteral("/sys")).absoluteFilePath())),
                         true});
    // Taken once all the places are prepared, so that a difference at the end can only come from
    // the attempts.
    const QStringList made = QDir(folder.path()).entryList();
    for (const Case& place : std::as_const(cases)) {
        SCOPED_TRACE(place.what);
        if (!place.applies) {
            std::cout << "Not tried here, where nothing stops the test: " << place.what << '\n';
            continue;
        }
        // The listing is of the folder the file would go into. It is empty before and after where
        // that folder is absent or is an ordinary file; the listing of the whole test folder after
        // the loop covers those two.
        const QStringList before = QDir(QFileInfo(place.path).absolutePath()).entryList();
        EXPECT_EQ(WriteMealPdf(meal(), place.path), place.reason);
        EXPECT_EQ(QDir(QFileInfo(place.path).absolutePath()).entryList(), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(), made);
    EXPECT_EQ(QFileInfo(readOnly).size(), 0);
    // The folder gets its write bit back so that it can be cleared away afterwards.
    QFile::setPermissions(locked, readable | QFileDevice::WriteOwner);
}

} // namespace
