// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents_folder.h"
#include "meal_menu.h"
#include "question_answerer.h"
#include "top_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {

// Ctrl+S and the file dialog it opens, as the user fills it in.
class SaveTest : public MealMenuFixture {
protected:
    static QLineEdit* NameField(QFileDialog& dialog)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    // Ctrl+S, then the file dialog: what it offers, and then path accepted in it.
    QString SaveThrough(const QString& path)
    {
        ui.Key(Qt::Key_S, Qt::ControlModifier);
        QFileDialog* dialog = WaitForShown<QFileDialog>();
        if (dialog == nullptr)
            return {};
        const QString offered = dialog->selectedFiles().value(0);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The user writes the whole path in the file name field, which has the focus.
        QLineEdit* name = NameField(*dialog);
        EXPECT_EQ(QApplication::focusWidget(), name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        return offered;
    }

    // Ctrl+S, a move to the folder given, and name typed key by key over the one proposed, then
    // Enter: the dialog, still open or not.
    QPointer<QFileDialog> Type(const QString& inFolder, const QString& name)
    {
        ui.Key(Qt::Key_S, Qt::ControlModifier);
        QFileDialog* dialog = WaitForShown<QFileDialog>();
        if (dialog == nullptr)
            return nullptr;
        dialog->setDirectory(inFolder);
        QLineEdit* field = NameField(*dialog);
        EXPECT_NE(field, nullptr);
        if (field == nullptr)
            return dialog;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, name);
        EXPECT_EQ(field->text(), name);
        QTest::keyClick(field, Qt::Key_Return);
        return dialog;
    }

    static bool IsPdf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }
};

TEST_F(SaveTest, OffersRepasPdfInTheDocumentsAndWritesThePathChosen)
{
    const QString documents = folder.filePath(QStringLiteral("Documents"));
    const DocumentsFolder desktop(documents);
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "with a documents folder" : "before it is made");
        if (exists)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            ASSERT_TRUE(QDir(documents).removeRecursively());
        const QString path =
            folder.filePath(exists ? QStringLiteral("mon repas.pdf") : QStringLiteral("autre.pdf"));
        const QString offered = SaveThrough(path);
        EXPECT_EQ(
            offered,
            QDir(exists ? documents : QDir::homePath()).filePath(QStringLiteral("repas.pdf")));
        if (!exists) {
            EXPECT_FALSE(QFileInfo::exists(documents)) << "the folder was made";
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
        EXPECT_EQ(Shown<QFileDialog>(), nullptr);
        ShowAndActivate(form);
    }
}

TEST_F(SaveTest, AFolderThatTakesNoFileShowsAFrenchMessageAndLeavesNoFile)
{
    // As root, a read-only folder would take the file all the same: a path inside an ordinary
    // file cannot be written by anyone.
    const QString regular = folder.filePath(QStringLiteral("ordinary-file"));
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString path = regular + QStringLiteral("/repas.pdf");
    SaveThrough(path);
    QMessageBox* box = WaitForShown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_TRUE(
        box->text().startsWith(QStringLiteral("Le repas n'a pas pu être enregistré dans le fichier "
                                              "« %1 » : « %2 » n'est pas un dossier")
                                   .arg(path, regular)))
        << box->text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("ordinary-file")});
    CloseAndForget(box);
}

// Qt's dialog adds its ".pdf" only to a name without a dot: a name of the teacher's with one, or
// with its suffix in capitals, must still come out as a PDF that opens with a double-click.
TEST_F(SaveTest, ANameTypedEndsInPdfWhateverItsDots)
{
    struct Case {
        QString typed;
        QString written;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("repas"), QStringLiteral("repas.pdf")},
        {QStringLiteral("repas de M. Dupont"), QStringLiteral("repas de M. Dupont.pdf")},
        {QStringLiteral("menu.PDF"), QStringLiteral("menu.PDF")},
    };
    for (const Case& name : cases) {
        SCOPED_TRACE(name.typed.toStdString());
        const QString place = folder.filePath(name.typed);
        ASSERT_TRUE(QDir().mkpath(place));
        const QPointer<QFileDialog> dialog = Type(place, name.typed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 3000));
        EXPECT_EQ(QDir(place).entryList(QDir::Files), QStringList{name.written});
        EXPECT_TRUE(IsPdf(QDir(place).filePath(name.written)));
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
        ShowAndActivate(form);
    }
}

// The question before a file is replaced names the file that would be, and comes once: for a name
// Tavelo gives its ".pdf", Qt has asked about another, or not at all.
TEST_F(SaveTest, TheQuestionBeforeReplacingIsForTheFileWrittenAndComesOnce)
{
    const QString before = QStringLiteral("un fichier d'avant");
    struct Case {
        const char* what;
        QString existing;
        QString typed;
        QMessageBox::StandardButton answer;
        QStringList asked; // the files the questions named, in order
        QString madePdf;   // the file that holds the sheet afterwards, if any
    };
    const QString dotted = QStringLiteral("repas de M. Dupont");
    const QString dottedPdf = QStringLiteral("repas de M. Dupont.pdf");
    const QString plainPdf = QStringLiteral("repas.pdf");
    const QString plain = QStringLiteral("repas");
    const auto yes = QMessageBox::Yes;
    const auto no = QMessageBox::No;
    const std::vector<Case> cases = {
        {"a name with a dot, answered no", dottedPdf, dotted, no, {dottedPdf}, {}},
        {"a name with a dot, answered yes", dottedPdf, dotted, yes, {dottedPdf}, dottedPdf},
        {"a name without a dot, answered no", plainPdf, plain, no, {plainPdf}, {}},
        {"a name without a dot, answered yes", plainPdf, plain, yes, {plainPdf}, plainPdf},
        {"the whole name typed, answered yes", plainPdf, plainPdf, yes, {plainPdf}, plainPdf},
        // Such a file is what an older Tavelo wrote: it is not replaced, so nothing is asked.
        {"a file of the name typed, without .pdf", dotted, dotted, yes, {}, dottedPdf},
    };
    int number = 0;
    for (const Case& place : cases) {
        SCOPED_TRACE(place.what);
        const QString inFolder = folder.filePath(QString::number(++number));
        ASSERT_TRUE(QDir().mkpath(inFolder));
        const QString existing = QDir(inFolder).filePath(place.existing);
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(before.toUtf8());
        }
        const QuestionAnswerer answerer(place.answer);
        const QStringList& asked = answerer.asked;
        const QPointer<QFileDialog> dialog = Type(inFolder, place.typed);
        if (place.answer == QMessageBox::Yes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 3000));
        } else {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !asked.isEmpty() && Shown<QMessageBox>() == nullptr; }, 3000));
            // A no leaves the dialog open for another name.
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            dialog->reject();
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 3000));
        }

        QStringList questions;
        for (const QString& name : place.asked)
            questions
                << QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous l'écraser ?").arg(name);
        EXPECT_EQ(asked, questions);
        EXPECT_EQ(answerer.titles,
                  QStringList(place.asked.size(), QStringLiteral("Enregistrer le repas en PDF")));
        QStringList files{place.existing};
        if (!place.madePdf.isEmpty() && place.madePdf != place.existing)
            files << place.madePdf;
        files.sort();
        EXPECT_EQ(QDir(inFolder).entryList(QDir::Files, QDir::Name), files);
        if (!place.madePdf.isEmpty()) {
            EXPECT_TRUE(IsPdf(QDir(inFolder).filePath(place.madePdf)));
        }
        if (place.madePdf != place.existing) {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(file.readAll()), before) << "the file was replaced";
        }
        EXPECT_EQ(Shown<QMessageBox>(), nullptr);
        ShowAndActivate(form);
    }
}

} // namespace
