// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/save_dialog_fixture.h"
#include "windows/top_windows.h"
#include "windows/visible_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <initializer_list>
#include <map>

// The toolkit's dialogs speak French whatever the locale, as the program's own windows do: the
// tests run in a C locale and in a French one.
namespace {

class FrenchDialogsTest : public SaveDialogFixture {
protected:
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

// The settings Qt's programs share, which Qt's file dialog writes into: on Linux a file in the
// folder QSettings is pointed at here, on Windows a registry key, read by Windows' own reg.
class ToolkitSettings {
public:
    ToolkitSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
        Reg({QStringLiteral("delete"), key_, QStringLiteral("/f")});
    }
    ~ToolkitSettings() { Reg({QStringLiteral("delete"), key_, QStringLiteral("/f")}); }
    ToolkitSettings(const ToolkitSettings&) = delete;
    ToolkitSettings& operator=(const ToolkitSettings&) = delete;

    bool Exist() const
    {
#ifdef Q_OS_WIN
        return Reg({QStringLiteral("query"), key_}) == 0;
#else
        return QFile::exists(config_.filePath(QStringLiteral("QtProject.conf")));
#endif
    }

private:
    static int Reg(const QStringList& arguments)
    {
#ifdef Q_OS_WIN
        QProcess reg;
        reg.start(QStringLiteral("reg"), arguments);
        reg.waitForFinished();
        return reg.exitCode();
#else
        Q_UNUSED(arguments);
        return 1;
#endif
    }

    const QString key_ = QStringLiteral("HKCU\\Software\\QtProject");
    QTemporaryDir config_;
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

TEST_F(FrenchDialogsTest, TheMealFileDialogs)
{
    ui.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFileDialog* save = WaitForShown<QFileDialog>();
    ASSERT_NE(save, nullptr);
    ExpectShown(ExpectFrench(*save), {"Enregistrer le repas", "repas.tavelo", "Enregistrer",
                                      "Annuler", "Repas Tavelo (*.tavelo)"});
    save->reject();
    ASSERT_TRUE(QTest::qWaitFor([] { return Shown<QFileDialog>() == nullptr; }, 3000));
    ShowAndActivate(form);
    ui.Key(Qt::Key_O, Qt::ControlModifier);
    QFileDialog* open = WaitForShown<QFileDialog>();
    ASSERT_NE(open, nullptr);
    ExpectShown(ExpectFrench(*open), {"Ouvrir un repas", "Nom de fichier :", "Ouvrir", "Annuler",
                                      "Repas Tavelo (*.tavelo)"});
    open->reject();
}

// A saved meal, then the dialog opened and closed again, as the next pupil would: nothing of either
// is left in the user's profile, where the toolkit had nothing before.
TEST_F(FrenchDialogsTest, TheFileDialogLeavesNothingInTheProfile)
{
    const ToolkitSettings settings;
    ASSERT_FALSE(settings.Exist());
    const QPointer<QFileDialog> dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    const QString path = folder.filePath(QStringLiteral("repas de la classe.pdf"));
    Accept(*dialog, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() && QFile::exists(path); }, 5000));
    EXPECT_FALSE(settings.Exist());
    const QPointer<QFileDialog> next = OpenSaveDialog();
    ASSERT_NE(next, nullptr);
    next->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.isNull(); }, 5000));
    EXPECT_FALSE(settings.Exist());
}

// Another Qt program's dialog state, there before, is left exactly as it was: not the folder Tavelo
// saved in.
TEST_F(FrenchDialogsTest, TheFileDialogLeavesAnotherProgramsStateAsItWas)
{
    const ToolkitSettings settings;
    const QStringList elsewhere = {QStringLiteral("file:///elsewhere")};
    {
        QSettings other(QSettings::UserScope, QStringLiteral("QtProject"));
        other.setValue(QStringLiteral("FileDialog/history"), elsewhere);
        other.setValue(QStringLiteral("FileDialog/lastVisited"), elsewhere.front());
        other.setValue(QStringLiteral("Other/kept"), 1);
    }
    const QPointer<QFileDialog> dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    const QString path = folder.filePath(QStringLiteral("repas.pdf"));
    Accept(*dialog, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() && QFile::exists(path); }, 5000));
    const QSettings after(QSettings::UserScope, QStringLiteral("QtProject"));
    QStringList keys = after.allKeys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({QStringLiteral("FileDialog/history"),
                                 QStringLiteral("FileDialog/lastVisited"),
                                 QStringLiteral("Other/kept")}));
    EXPECT_EQ(after.value(QStringLiteral("FileDialog/history")).toStringList(), elsewhere);
    EXPECT_EQ(after.value(QStringLiteral("FileDialog/lastVisited")).toString(), elsewhere.front());
}

TEST_F(FrenchDialogsTest, TheQuestionBeforeReplacingAFile)
{
    const QString existing = EmptyFile(QStringLiteral("repas.pdf"));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    // The question comes once the dialog has closed: it is read and answered from a timer.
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
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !texts.isEmpty() && Shown<QMessageBox>() == nullptr; }, 3000));
    EXPECT_TRUE(texts.contains(QStringLiteral("Le fichier repas.pdf existe déjà.\nVoulez-vous "
                                              "l'écraser ?")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    // Each of its sentences, one a line, ends with its stop.
    const QStringList question = texts.filter(QStringLiteral("existe"));
    ASSERT_EQ(question.size(), 1);
    const QStringList sentences = question.front().split(QLatin1Char('\n'));
    EXPECT_EQ(sentences.size(), 2);
    for (const QString& sentence : sentences)
        EXPECT_TRUE(sentence.endsWith(QLatin1Char('.')) || sentence.endsWith(QLatin1Char('?')))
            << sentence.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Oui")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Non")));
    // Answered no: the dialog opens again, and the file is as it was.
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

// Every text of window a user may read, tool tips included, each under a name that the same window
// built once more gives it again: where it stands among the window's widgets, and what it is.
using KeyedTexts = std::map<QString, QString>;

void ReadTexts(const QWidget& window, const QString& prefix, KeyedTexts& texts)
{
    texts[prefix + QStringLiteral("title")] = window.windowTitle();
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        const QWidget* widget = widgets[i];
        if (!widget->isVisibleTo(&window))
            continue;
        const QString key = prefix + QString::number(i) + widget->objectName() + QLatin1Char(' ');
        texts[key + QStringLiteral("tip")] = widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts[key] = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts[key] = button->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            texts[key] = group->title();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int k = 0; k < combo->count(); ++k)
                texts[key + QString::number(k)] = combo->itemText(k);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int k = 0; k < tabs->count(); ++k)
                texts[key + QString::number(k)] = tabs->tabText(k);
        }
    }
}

// The same, each of the window's tabs shown in turn.
void ReadTabbedTexts(QWidget& window, KeyedTexts& texts)
{
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int k = 0; k < tabs->count(); ++k) {
            tabs->setCurrentIndex(k);
            ReadTexts(window, QStringLiteral("tab %1 ").arg(k), texts);
        }
    ReadTexts(window, QString(), texts);
}

TEST_F(FrenchDialogsTest, ThePrintDialogAndItsPropertiesSayEverythingInFrench)
{
    // The print dialog opened with Ctrl+P and its options, then its printer's properties, which
    // wait for their answer inside the click: read and closed from a timer meanwhile.
    const auto read = [this] {
        KeyedTexts texts;
        ui.Key(Qt::Key_P, Qt::ControlModifier);
        QPrintDialog* dialog = WaitForShown<QPrintDialog>();
        if (dialog == nullptr)
            return texts;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().endsWith(QStringLiteral(">>")))
                button->click();
        KeyedTexts print;
        ReadTabbedTexts(*dialog, print);
        for (const auto& [key, text] : print)
            texts[QStringLiteral("print ") + key] = text;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != dialog && window->isVisible() &&
                    qobject_cast<QDialog*>(window) != nullptr) {
                    watch.stop();
                    KeyedTexts properties;
                    ReadTabbedTexts(*window, properties);
                    for (const auto& [key, text] : properties)
                        texts[QStringLiteral("properties ") + key] = text;
                    qobject_cast<QDialog*>(window)->reject();
                }
        });
        watch.start(20);
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        EXPECT_NE(properties, nullptr);
        if (properties != nullptr)
            properties->click();
        dialog->reject();
        ShowAndActivate(form);
        return texts;
    };
    // Qt's own words, in English, with none of the translations the run installed...
    const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
    for (QTranslator* translator : translators)
        QCoreApplication::removeTranslator(translator);
    const KeyedTexts english = read();
    for (QTranslator* translator : translators)
        QCoreApplication::installTranslator(translator);
    const KeyedTexts french = read();

    QStringList englishTexts;
    for (const auto& [key, text] : english)
        englishTexts << text;
    for (const char* text : {"Double Sided Printing", "Long side binding", "Printer Properties"})
        ASSERT_TRUE(englishTexts.contains(QString::fromUtf8(text))) << text;
    ASSERT_EQ(french.size(), english.size());
    // ... and every one of them said otherwise in French, but the words French writes alike, the
    // program's own title, figures and the names of papers, many of which French keeps.
    const QStringList alike = {"Imprimer le repas",
                               "Page",
                               "Pages",
                               "Options",
                               "Portrait",
                               "Orientation",
                               "Copies",
                               "&Options <<",
                               "OK",
                               "mm",
                               "...",
                               "Pica (P̸)",
                               "Didot (DD)",
                               "Standard",
                               "Secret"};
    const QRegularExpression noWord(QStringLiteral(R"(^([A-Z]{0,2}\d*[A-Z]?|[\d\s().x×-]*)$)"));
    QStringList frenchTexts;
    for (const auto& [key, text] : french) {
        frenchTexts << text;
        const QString source = english.count(key) != 0 ? english.at(key) : QString();
        if (source.isEmpty() || alike.contains(source) || noWord.match(source).hasMatch() ||
            key.contains(QStringLiteral("pageSizeCombo")))
            continue;
        EXPECT_NE(text, source) << key.toStdString();
    }
    // The words the program's own translation gives, which Qt's French lacks or says otherwise.
    for (QString& text : frenchTexts)
        text.remove(QRegularExpression(QStringLiteral("&(?=\\S)")));
    ExpectShown(frenchTexts, {"Recto verso", "Désactivé", "Reliure sur le bord long",
                              "Reliure sur le bord court", "Pages à imprimer",
                              "Propriétés de l'imprimante", "Avancé"});
}

// The file dialog's list in French, whatever the locale; the meal in the window keeps the
// separator of the user's locale.
TEST_F(FrenchDialogsTest, TheFileDialogsListOfFiles)
{
    {
        QFile pdf(folder.filePath(QStringLiteral("repas.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(QByteArray("%PDF-1.4\n").leftJustified(2500, ' '));
        ASSERT_TRUE(pdf.flush());
        ASSERT_TRUE(pdf.setFileTime(QDateTime(QDate(2026, 12, 20), QTime(16, 50)),
                                    QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("menus")));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder.path());
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const auto row = [view](const QString& name) {
        QStringList cells;
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            if (model->index(r, 0, view->rootIndex()).data().toString() == name)
                for (int c = 0; c < 4; ++c)
                    cells << model->index(r, c, view->rootIndex()).data().toString();
        return cells;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !row(QStringLiteral("menus")).isEmpty(); }, 3000));
    EXPECT_EQ(row(QStringLiteral("repas.pdf")),
              (QStringList{QStringLiteral("repas.pdf"), QStringLiteral("2,44 Kio"),
                           QStringLiteral("document PDF"), QStringLiteral("20/12/2026 16:50")}));
#ifdef _WIN32
    EXPECT_EQ(row(QStringLiteral("menus")).value(2), QStringLiteral("Dossier de fichiers"));
#else
    EXPECT_EQ(row(QStringLiteral("menus")).value(2), QStringLiteral("Dossier"));
#endif
    EXPECT_EQ(ui.Text("LblKCal"), ::Localised("356.48"));
    dialog->reject();
}

TEST_F(FrenchDialogsTest, TheMessageOfAFailedSave)
{
    QMessageBox* box = OpenFailedSaveMessage();
    ASSERT_NE(box, nullptr);
    const QStringList texts = ExpectFrench(*box);
    EXPECT_TRUE(texts.contains(QStringLiteral("OK")));
    EXPECT_TRUE(texts.contains(box->text()));
    CloseAndForget(box);
}

} // namespace
