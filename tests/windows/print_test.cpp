// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/poppler.h"
#include "documents_folder.h"
#include "meal_menu.h"
#include "question_answerer.h"
#include "top_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <winspool.h>
#endif

namespace {

class PrintTest : public MealMenuFixture {
protected:
    // Ctrl+P, and the print dialog's lower half, copies and pages, opened with its "Options >>".
    QPrintDialog* OpenPrintDialog()
    {
        ui.Key(Qt::Key_P, Qt::ControlModifier);
        QPrintDialog* dialog = WaitForShown<QPrintDialog>();
        if (dialog != nullptr)
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text().endsWith(QStringLiteral(">>")))
                    QTest::mouseClick(button, Qt::LeftButton);
        return dialog;
    }

    // Clicks the dialog's widget of that name.
    template <class W> static void Click(QPrintDialog& dialog, const char* name)
    {
        auto* widget = dialog.findChild<W*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Writes value in the dialog's spin box of that name, as the user types it over what it held.
    static void Type(QPrintDialog& dialog, const char* name, int value)
    {
        auto* spin = dialog.findChild<QSpinBox*>(QString::fromLatin1(name));
        ASSERT_NE(spin, nullptr) << name;
        ASSERT_TRUE(spin->isVisible() && spin->isEnabled()) << name;
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Tab);
        ASSERT_EQ(spin->value(), value) << name;
    }
};

// The sheet's page numbers, as its footers read "Page k / n", in the order of the file's pages.
std::vector<int> PrintedPageNumbers(const QString& pdf)
{
    std::vector<int> numbers;
    const QRegularExpression footer(QStringLiteral(R"(Page (\d+) / 3)"));
    for (const QString& page : PdfPageTexts(pdf)) {
        const QRegularExpressionMatch match = footer.match(page);
        numbers.push_back(match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return numbers;
}

TEST_F(PrintTest, CtrlPOpensThePrintDialog)
{
    ui.Key(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* dialog = WaitForShown<QPrintDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    QPointer<QPrintDialog> watched(dialog);
    dialog->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
}

#ifdef _WIN32
// Whether Windows, asked directly rather than through Qt, has a printer to print on.
bool SystemHasAPrinter()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed,
                  &count);
    return needed > 0;
}
#endif

// With no printer, Qt's own dialog still prints to a PDF file, and opens; the system's dialog,
// on Windows, would have nothing to offer, and the program says what to do instead.
TEST_F(PrintTest, CtrlPWithNoPrinterToPrintOnSaysToSaveAPdf)
{
#ifdef _WIN32
    if (SystemHasAPrinter())
        GTEST_SKIP() << "Windows has a printer here";
    ui.Key(Qt::Key_P, Qt::ControlModifier);
    QMessageBox* box = WaitForShown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Aucune imprimante n'est installée : enregistrez le "
                                          "repas en PDF, puis imprimez ce fichier."));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* window) {
        return qobject_cast<QPrintDialog*>(window) != nullptr;
    })) << "a print dialog was made";
    CloseAndForget(box);
#else
    // CUPS asks this server, where no printer can be, before anything in the run printed.
    qputenv("CUPS_SERVER", QDir(folder.path()).filePath(QStringLiteral("no-cups")).toUtf8());
    ui.Key(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* dialog = WaitForShown<QPrintDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->count(), 1);
    EXPECT_EQ(printers->currentText(), QStringLiteral("Imprimer dans un fichier (PDF)"));
    dialog->reject();
#endif
}

// Printing to a file proposes the name the save dialog does, and the printer the user picks
// still prints on paper: the name does not turn it into a PDF writer.
TEST_F(PrintTest, PrintingToAFileProposesRepasPdfInTheDocuments)
{
    const QString documents = folder.filePath(QStringLiteral("Documents"));
    const DocumentsFolder desktop(documents);
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "with a documents folder" : "before it is made");
        if (exists) {
            ASSERT_TRUE(QDir().mkpath(documents));
        }
        ui.Key(Qt::Key_P, Qt::ControlModifier);
        QPrintDialog* dialog = WaitForShown<QPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        const QString proposed =
            QDir(exists ? documents : QDir::homePath()).filePath(QStringLiteral("repas.pdf"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), proposed);
        EXPECT_EQ(dialog->printer()->outputFileName(), QString());
        EXPECT_EQ(dialog->printer()->outputFormat(), QPrinter().outputFormat());
        if (!exists) {
            dialog->reject();
            EXPECT_FALSE(QFileInfo::exists(documents)) << "the folder was made";
            ShowAndActivate(form);
            continue;
        }
        // Printing to the file, the last of the printers, writes the sheet there.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QFile file(proposed);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
    }
}

// Printing to a file gives the name ".pdf" as saving does, the name typed key by key and the
// print button pressed by the keyboard or the mouse; Qt's question before it replaces a file is
// about the file written.
TEST_F(PrintTest, PrintingToAFileWritesTheNameWithPdf)
{
    const QString before = QStringLiteral("un fichier d'avant");
    struct Case {
        const char* what;
        QString typed;
        bool enter; // or a click on the print button
        QString existing;
        QString written; // the file holding the sheet afterwards, if any
        QStringList asked;
    };
    const QString dotted = QStringLiteral("page2 de M. Dupont");
    const QString dottedPdf = QStringLiteral("page2 de M. Dupont.pdf");
    const std::vector<Case> cases = {
        {"a name with a dot, Enter", dotted, true, {}, dottedPdf, {}},
        {"a name with a dot, clicked", dotted, false, {}, dottedPdf, {}},
        {"a name without a dot",
         QStringLiteral("repas"),
         true,
         {},
         QStringLiteral("repas.pdf"),
         {}},
        {"its .PDF kept", QStringLiteral("menu.PDF"), false, {}, QStringLiteral("menu.PDF"), {}},
        {"a PDF of that name answered no", dotted, true, dottedPdf, {}, {dottedPdf}},
        {"a PDF of that name answered yes", dotted, false, dottedPdf, dottedPdf, {dottedPdf}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir place(folder.filePath(QString::number(++number)));
        ASSERT_TRUE(place.mkpath(QStringLiteral(".")));
        if (!c.existing.isEmpty()) {
            QFile file(place.filePath(c.existing));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(before.toUtf8());
        }
        const bool yes = c.existing == c.written;
        const QuestionAnswerer answerer(yes ? QMessageBox::Yes : QMessageBox::No);
        const QStringList& asked = answerer.asked;
        ui.Key(Qt::Key_P, Qt::ControlModifier);
        QPrintDialog* dialog = WaitForShown<QPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        const QPointer<QPrintDialog> watched(dialog);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, place.filePath(c.typed));
        ASSERT_EQ(name->text(), place.filePath(c.typed));
        if (c.enter)
            QTest::keyClick(name, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        if (c.written.isEmpty()) {
            // A no leaves the print dialog open.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !asked.isEmpty() && Shown<QMessageBox>() == nullptr; }, 3000));
            ASSERT_FALSE(watched.isNull());
            dialog->reject();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
        QStringList questions;
        for (const QString& file : c.asked)
            questions << QStringLiteral("%1 existe.\nVoulez-vous l'écraser\u00a0?")
                             .arg(place.filePath(file));
        EXPECT_EQ(asked, questions);
        QStringList files{c.written.isEmpty() ? c.existing : c.written};
        EXPECT_EQ(place.entryList(QDir::Files), files);
        QFile file(place.filePath(files.value(0)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (c.written.isEmpty())
            EXPECT_EQ(QString::fromUtf8(file.readAll()), before) << "the file was replaced";
        else
            EXPECT_TRUE(file.read(5) == "%PDF-") << "not a PDF";
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
        ShowAndActivate(form);
    }
}

// A meal whose sheet takes three pages, printed to a file through the dialog's own widgets: the
// pages asked for, as many times as asked, in the order asked.
TEST_F(PrintTest, PrintsThePagesAndCopiesChosen)
{
    for (int food = 0; food < 100; ++food)
        ui.Click("Command1", 0);
    struct Case {
        const char* what;
        int from; // 0: every page
        int to;
        int copies;
        bool collate;
        std::vector<int> pages;
    };
    const std::vector<Case> cases = {
        {"all", 0, 0, 1, true, {1, 2, 3}},
        {"from 2 to 3", 2, 3, 1, true, {2, 3}},
        {"the third alone", 3, 3, 1, true, {3}},
        {"2 copies collated", 0, 0, 2, true, {1, 2, 3, 1, 2, 3}},
        {"2 copies not collated", 0, 0, 2, false, {1, 1, 2, 2, 3, 3}},
        {"from 2 to 3, 3 copies not collated", 2, 3, 3, false, {2, 2, 2, 3, 3, 3}},
    };
    int n = 0;
    QStringList whole; // the pages of the sheet printed whole, the first case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPrintDialog* dialog = OpenPrintDialog();
        ASSERT_NE(dialog, nullptr);
        // What a sheet drawn at once cannot give is not offered.
        for (const char* absent : {"printCurrentPage", "printSelection"}) {
            auto* radio = dialog->findChild<QRadioButton*>(QString::fromLatin1(absent));
            EXPECT_TRUE(radio == nullptr || !radio->isVisible()) << absent;
        }
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        const QString path = folder.filePath(QStringLiteral("imprime-%1.pdf").arg(++n));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        if (c.from > 0) {
            Click<QRadioButton>(*dialog, "printRange");
            Type(*dialog, "to", c.to);
            Type(*dialog, "from", c.from);
        }
        Type(*dialog, "copies", c.copies);
        auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
        ASSERT_NE(collate, nullptr);
        if (collate->isChecked() != c.collate)
            Click<QCheckBox>(*dialog, "collate");
        ASSERT_EQ(collate->isChecked(), c.collate);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
        EXPECT_EQ(PdfPageCount(path), static_cast<int>(c.pages.size()));
        EXPECT_EQ(PrintedPageNumbers(path), c.pages);
        // And each page whole, as the sheet printed whole has it.
        const QStringList texts = PdfPageTexts(path);
        if (whole.isEmpty())
            whole = texts;
        ASSERT_EQ(whole.size(), 3);
        for (std::size_t k = 0; k < c.pages.size() && k < static_cast<std::size_t>(texts.size());
             ++k)
            EXPECT_EQ(texts[static_cast<qsizetype>(k)], whole[c.pages[k] - 1]) << "page " << k;
        ShowAndActivate(form);
    }
}

} // namespace
