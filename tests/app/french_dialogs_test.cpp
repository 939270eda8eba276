// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/meal_fixture.h"
#include "windows/top_windows.h"
#include "windows/visible_texts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <initializer_list>

// The toolkit's dialogs speak French whatever the locale, as the program's own windows do: the
// tests run in a C locale and in a French one.
namespace {

class FrenchDialogsTest : public MealFixture {
protected:
    // Ctrl+S, as the user opens the save dialog.
    QFileDialog* OpenSaveDialog()
    {
        ui.Key(Qt::Key_S, Qt::ControlModifier);
        return WaitForShown<QFileDialog>();
    }

    // An empty file of that name in the test's folder.
    QString EmptyFile(const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Writes path into the file dialog's name field and presses Enter there.
    static void Accept(QFileDialog& dialog, const QString& path)
    {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // Each of expected stands whole among the texts read.
    static void ExpectShown(const QStringList& texts, std::initializer_list<const char*> expected)
    {
        for (const char* text : expected)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }

    // What the user reads in window, which holds no English word.
    static QStringList ExpectFrench(const QWidget& window)
    {
        const QStringList texts = VisibleTexts(window);
        EXPECT_EQ(EnglishIn(texts), QStringList())
            << texts.join(QStringLiteral(" | ")).toStdString();
        return texts;
    }
};

// The words are found where they stand, and only there: a check that cannot see English would
// pass every dialog.
TEST(EnglishWordsTest, AreFoundWholeAndWithTheirCase)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Save", true},
        {"Save As", true},
        {"Yes", true},
        {"No", true},
        {"Look in:", true},
        {"Copies:", true},
        {"Print all", true},
        {"a.pdf already exists", true},
        {"Nom", false},
        {"Non", false},
        {"Copies :", false},
        {"imprimer", false},
        {"Imprimer tout", false},
        {"Enregistrer", false},
        {"Nothing", false},
        {"Saved", false},
    };
    for (const auto& [text, english] : cases)
        EXPECT_EQ(EnglishIn({QString::fromUtf8(text)}).isEmpty(), !english) << text;
}

// Each holds the program's own title and Qt's own texts, in French: what the collection reads is
// the whole window, not only what the program wrote.
TEST_F(FrenchDialogsTest, TheSaveDialog)
{
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectShown(ExpectFrench(*dialog), {"Enregistrer le repas en PDF", "Voir dans :", "Nom",
                                        "Nom de fichier :", "repas.pdf", "Enregistrer", "Annuler",
                                        "Fichiers de type :", "Documents PDF (*.pdf)"});
    dialog->reject();
}

TEST_F(FrenchDialogsTest, TheQuestionBeforeReplacingAFile)
{
    const QString existing = EmptyFile(QStringLiteral("repas.pdf"));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    // The question waits for its answer inside the key press: it is read and answered from a
    // timer meanwhile.
    QStringList texts;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* question = Shown<QMessageBox>()) {
            watch.stop();
            texts = ExpectFrench(*question);
            question->button(QMessageBox::No)->click();
        }
    });
    watch.start(20);
    Accept(*dialog, existing);
    EXPECT_TRUE(texts.contains(QStringLiteral("Le fichier repas.pdf existe déjà\nVoulez-vous "
                                              "l'écraser ?")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Oui")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Non")));
    // Answered no: the dialog stays, and the file as it was.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QFileInfo(existing).size(), 0);
    dialog->reject();
}

TEST_F(FrenchDialogsTest, ThePrintDialogWithItsOptions)
{
    ui.Key(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* dialog = WaitForShown<QPrintDialog>();
    ASSERT_NE(dialog, nullptr);
    // Its lower half, copies and pages, opens with the button that ends in ">>".
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().endsWith(QStringLiteral(">>")))
            button->click();
    ExpectShown(ExpectFrench(*dialog),
                {"Imprimer le repas", "Imprimante", "Imprimer dans un fichier (PDF)",
                 "Fichier de sortie :", "Imprimer tout", "Copies :", "Imprimer", "Annuler"});
    dialog->reject();
}

TEST_F(FrenchDialogsTest, TheMessageOfAFailedSave)
{
    const QString regular = EmptyFile(QStringLiteral("ordinary-file"));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    Accept(*dialog, regular + QStringLiteral("/repas.pdf"));
    QMessageBox* box = WaitForShown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    const QStringList texts = ExpectFrench(*box);
    EXPECT_TRUE(texts.contains(QStringLiteral("OK")));
    EXPECT_TRUE(texts.contains(box->text()));
    CloseAndForget(box);
}

} // namespace
