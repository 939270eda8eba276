// SPDX-License-Identifier: GPL-3.0-or-later
// The meal's own file: saved from the meal menu, opened from it, from a drop and at start-up,
// and every file that is no meal refused with its reason while the meal on the screen stays.
#include "controls/label.h"
#include "documents_folder.h"
#include "form2_opener.h"
#include "save_dialog_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <array>
#include <functional>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// The meal as the window shows it: the list, the totals, subtract mode and both bars.
struct OnScreen {
    // A snapshot compared as a whole before and after an action, so a change in one part is enough
    // to fail a test.
    QString list;
    std::vector<QString> totals;
    bool subtractArmed = false;
    std::vector<QString> bars; // each segment's caption, left and width in twips

    bool operator==(const OnScreen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the same namespace as OnScreen.
void PrintTo(const OnScreen& shown, std::ostream* out)
{
    *out << shown.list.toStdString() << "|";
    for (const QString& t : shown.totals)
        *out << t.toStdString() << " ";
    *out << (shown.subtractArmed ? "armed|" : "|");
    for (const QString& b : shown.bars)
        *out << b.toStdString() << " ";
}

// Tests start from the composed meal. They take a snapshot with Read, change the window through
// menus, keys or drops, and compare a second snapshot with the first.
class MealFileTest : public SaveDialogFixture {
protected:
    OnScreen Read() const
    {
        // The bars start empty and are filled below: two bars of three segments, hence six
        // strings. A segment captioned "20 %" at 300 twips and 450 wide would read "20 %@300+450".
        OnScreen shown{MenuListText(), Totals(), IsShown("LblMoins"), {}};
        for (int k = 0; k < 2; ++k)
            for (const char* name : {"pcLip", "pcProt", "pcGlu"}) {
                const auto* segment = FindControl<Label>(&form, name, k);
                shown.bars.push_back(segment->text() + QLatin1Char('@') +
                                     QString::number(segment->LeftTwips()) + QLatin1Char('+') +
                                     QString::number(segment->WidthTwips()));
            }
        return shown;
    }

    // Creates the file byte for byte, with no conversion of line ends. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value. The file is closed on
    // return, so its content is complete before a caller uses the path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Drags the file over the menu window as a file manager does, through Qt's own dispatch,
    // and drops it if the window takes it. Whether it took it.
    bool Drop(const QString& path)
    {
        // Lives on the stack: both the drag and the drop are handled before this method returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = ui.CentreOf("Label4");
        QWindow* window = form.windowHandle();
        const QPlatformDragQtResponse over = QWindowSystemInterface::handleDrag(
            window, &data, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
        // A refused drag is ended with null data, which Qt takes as the drag leaving the window,
        // so no drag is left in progress for the next call.
        if (!over.isAccepted()) {
            QWindowSystemInterface::handleDrag(window, nullptr, at, Qt::CopyAction, Qt::NoButton,
                                               Qt::NoModifier);
            return false;
        }
        // No button is pressed any more: releasing it is what makes the drop.
        return QWindowSystemInterface::handleDrop(window, &data, at, Qt::CopyAction, Qt::NoButton,
                                                  Qt::NoModifier)
            .isAccepted();
    }
};

// The exact bytes expected for the fixture's meal. The cola taken away has a line of its own after
// the two that were added; it does not cancel one of them.
const QByteArray ComposedMealFile = "Tavelo repas 1\n"
                                    "hamburger\n"
                                    "Coca Cola petit\n"
                                    "Coca Cola petit\n"
                                    "MOINS: Coca Cola petit\n";

// A round trip: the meal is saved, checked byte by byte, replaced on the screen by another, then
// read back and compared with the first snapshot.
TEST_F(MealFileTest, SavesRepasTaveloInTheDocumentsAndOpensItBackFromTheMenu)
{
#ifdef Q_OS_WIN
    // Windows names the documents folder itself, and it is the user's own.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    const QString documents = folder.filePath(QStringLiteral("Documents"));
    // Made beforehand so that both dialogs can start in it; the proposed path and the opening
    // directory are checked against it below.
    ASSERT_TRUE(QDir().mkpath(documents));
    const DocumentsFolder desktop(documents);
#endif
    const OnScreen composed = Read();

    ui.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFileDialog* save = WaitForShown<QFileDialog>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->windowTitle(), QStringLiteral("Enregistrer le repas"));
    EXPECT_EQ(save->selectedFiles(),
              QStringList{QDir(documents).filePath(QStringLiteral("repas.tavelo"))});
    EXPECT_EQ(save->selectedNameFilter(), QStringLiteral("Repas Tavelo (*.tavelo)"));
    // A name with a dot of its own gets the suffix too.
    Accept(*save, folder.filePath(QStringLiteral("repas de M. Dupont")));
    const QString path = folder.filePath(QStringLiteral("repas de M. Dupont.tavelo"));
    // The file is read only once the dialog has gone, and the ASSERT stops the test if it stays
    // open.
    ASSERT_TRUE(QTest::qWaitFor([] { return Shown<QFileDialog>() == nullptr; }, 3000));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ComposedMealFile);

    // The dialog had the focus, so the menu window is brought back before it is clicked and sent
    // Ctrl+O.
    ShowAndActivate(form);
    ui.Click("Command3");
    ui.Click("Command1", 5); // another meal, which the file replaces
    ui.Key(Qt::Key_O, Qt::ControlModifier);
    QFileDialog* open = WaitForShown<QFileDialog>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowTitle(), QStringLiteral("Ouvrir un repas"));
    EXPECT_EQ(open->directory().absolutePath(), QDir(documents).absolutePath());
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    Accept(*open, path);
    ASSERT_TRUE(QTest::qWaitFor([] { return Shown<QFileDialog>() == nullptr; }, 3000));
    // A successful opening is silent. Checking this first tells a refused file apart from one that
    // was read wrongly.
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
    EXPECT_EQ(Read(), composed);
}

// What a text editor does to a file: CR LF line ends, a byte-order mark, blank lines, spaces.
TEST_F(MealFileTest, ADroppedFileOpensAsAnEditorMayHaveSavedIt)
{
    const OnScreen composed = Read();
    // Once trimmed, the lines are those of ComposedMealFile. The suffix in capitals, the missing
    // space after "MOINS:" and the last line without an end must be accepted too. The escape \xbf
    // stops at the T because T is no hexadecimal digit; a heading beginning with A to F would be
    // swallowed into it.
    const QString path = Write(QStringLiteral("édité.TAVELO"), "\xef\xbb\xbfTavelo repas 1\r\n"
                                                               "hamburger\r\n"
                                                               "\r\n"
                                                               "  Coca Cola petit \r\n"
                                                               "Coca Cola petit\r\n"
                                                               "MOINS:Coca Cola petit");
    // Changes the meal first, so that the final comparison depends on what the drop loaded.
    ui.Click("Command3");
    EXPECT_TRUE(Drop(path));
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
    EXPECT_EQ(Read(), composed);
}

TEST_F(MealFileTest, OnlyAMealFileIsTakenFromADrag)
{
    const OnScreen composed = Read();
    // The content is a valid meal, so only the name can cause the refusal. It comes while the file
    // is still being dragged, hence no message box.
    EXPECT_FALSE(Drop(Write(QStringLiteral("repas.pdf"), ComposedMealFile)));
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
    EXPECT_EQ(Read(), composed);
}

TEST_F(MealFileTest, FilesThatAreNoMealAreRefusedWithTheirReasonAndTheMealStays)
{
    // One refused file: a label for the failure trace, how to make it, and the end of the message
    // expected.
    struct Case {
        const char* what;
        // Called inside the loop, so each file is made just before its own drop and a failure in
        // making it is reported under that case's trace.
        std::function<QString()> make; // the path
        QString reason;
    };
    const QByteArray heading = "Tavelo repas 1\n";
    QByteArray tooLarge = heading;
    // Stops at the first size above 1,048,576 bytes: 15 for the heading and 104,857 lines of 10
    // make 1,048,585. That is also more than 100,000 lines, so the case requires the size to be
    // the reason given when both limits are passed.
    while (tooLarge.size() <= 1024 * 1024)
        tooLarge += "hamburger\n";
    // The line limit is passed by one: the heading and 100,000 line ends make 100,001 lines in
    // 100,015 bytes, well under a mebibyte. In the Latin-1 case the byte E9 is followed by a plain
    // t, which UTF-8 does not allow.
    const std::vector<Case> cases = {
        {"a folder",
         [&] {
             const QString path = folder.filePath(QStringLiteral("dossier.tavelo"));
             EXPECT_TRUE(QDir().mkpath(path));
             return path;
         },
         QStringLiteral("c'est un dossier, pas un fichier")},
        {"a file that is gone", [&] { return folder.filePath(QStringLiteral("parti.tavelo")); },
         QStringLiteral("ce fichier n'existe pas")},
#ifdef Q_OS_LINUX
        // A socket cannot be opened as a file, even by root, whom no permission stops.
        {"a file that cannot be read",
         [&] {
             const QString path = folder.filePath(QStringLiteral("prise.tavelo"));
             sockaddr_un address{};
             // The zeroed address supplies the terminating null after the copied name, which is
             // why the name must be strictly shorter than sun_path.
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(path);
             EXPECT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
             std::copy(name.begin(), name.end(), address.sun_path);
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             // Binding creates the socket's entry in the folder, and closing the descriptor does
             // not remove it, so the path still exists when it is dropped.
             EXPECT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             close(s);
             return path;
         },
         QStringLiteral("ce fichier ne peut pas être lu (il est protégé, ou ouvert dans un autre "
                        "programme)")},
#endif
        {"an empty file", [&] { return Write(QStringLiteral("vide.tavelo"), ""); },
         QStringLiteral("le fichier est vide")},
        {"blank lines", [&] { return Write(QStringLiteral("blanc.tavelo"), "\n \r\n\n"); },
         QStringLiteral("le fichier est vide")},
        {"another kind of file",
         [&] { return Write(QStringLiteral("pdf.tavelo"), "%PDF-1.4\nhamburger\n"); },
         QStringLiteral("ce n'est pas un fichier de repas de Tavelo (sa première ligne n'est pas "
                        "« Tavelo repas 1 »)")},
        {"a later version",
         [&] { return Write(QStringLiteral("v2.tavelo"), "Tavelo repas 2\nhamburger\n"); },
         QStringLiteral("ce fichier de repas est de la version « 2 », que cette version de "
                        "Tavelo ne sait pas lire")},
        {"an unknown food after good ones",
         [&] {
             // The blank line counts: heading 1, hamburger 2, blank 3, misspelt food 4. The good
             // hamburger before it must not reach the meal either, as the snapshot checks.
             return Write(QStringLiteral("faute.tavelo"), heading + "hamburger\n\nhamburgre\n");
         },
         QStringLiteral("la ligne 4, « hamburgre », ne nomme aucun aliment du menu")},
        {"an unknown food taken away",
         [&] {
             // The message quotes the whole line with its prefix but without the carriage return.
             return Write(QStringLiteral("moins.tavelo"),
                          heading + "hamburger\r\nMOINS: frites géantes\r\n");
         },
         QStringLiteral("la ligne 3, « MOINS: frites géantes », ne nomme aucun aliment du menu")},
        {"more than a mebibyte", [&] { return Write(QStringLiteral("gros.tavelo"), tooLarge); },
         QStringLiteral("le fichier est trop grand pour être un repas (plus de 1 Mio)")},
        {"more than 100,000 lines",
         [&] { return Write(QStringLiteral("long.tavelo"), heading + QByteArray(100'000, '\n')); },
         QStringLiteral("le fichier est trop grand pour être un repas (plus de 100 000 lignes)")},
        {"Latin-1 rather than UTF-8",
         [&] { return Write(QStringLiteral("latin1.tavelo"), heading + "Double \xe9tage\n"); },
         QStringLiteral("le fichier n'est pas du texte UTF-8")},
    };
    // Subtract mode armed too, which a refused file leaves armed.
    ui.Click("BtnMoins");
    // One snapshot serves all the cases, since each must leave the window as it found it.
    const OnScreen composed = Read();
    // Without this, a click that failed to arm the mode would let the loop pass while proving
    // nothing about it.
    ASSERT_TRUE(composed.subtractArmed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        // The drop is accepted even for a bad file, because the name ends in .tavelo; the refusal
        // comes afterwards, in the message box.
        EXPECT_TRUE(Drop(path));
        QMessageBox* box = WaitForShown<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // Both arguments go in one call to arg, so a percent sign and digit in the path would not
        // be taken for a placeholder.
        EXPECT_EQ(box->text(),
                  QStringLiteral("Le repas du fichier « %1 » n'a pas pu être ouvert : %2.")
                      .arg(QDir::toNativeSeparators(path), c.reason));
        // Closed before the next case, whose wait could otherwise find this box instead of its
        // own.
        CloseAndForget(box);
        EXPECT_EQ(Read(), composed);
    }
}

// The equivalents window's fields, as it shows them.
QStringList EquivalentFields(const Form2& window)
{
    // The order is fixed, so two lists can be compared field by field.
    QStringList fields;
    for (const char* name : {"LblKCal", "LblKJ", "Hdormir", "Mdormir", "Hmarche", "Mmarche",
                             "Hvelo", "Mvelo", "Hequipe", "Mequipe", "monter"})
        fields << FindControl<QLabel>(&window, name)->text();
    return fields;
}

// The meal is opened while the equivalents window is up, and both windows must follow: the menu
// window's list, and the fields computed from its totals.
TEST_F(MealFileTest, OpenedFromTheEquivalentsWindowTheMealAndItsEquivalentsAreReplaced)
{
    const QString path =
        Write(QStringLiteral("lundi.tavelo"), "Tavelo repas 1\nDouble étage\nDouble étage\n");
    // Filled inside the callback, because the equivalents window is closed by the time the
    // comparisons are made.
    QStringList before;
    QStringList after;
    const Opened opened = OpenAndDrive(
        [this] { ui.Click("Command4"); },
        [&](Form2& equivalents) {
            before = EquivalentFields(equivalents);
            RightClick(equivalents, FormDriver(equivalents).CentreOf("Label1"));
            QMenu* menu = WaitForShown<QMenu>();
            ASSERT_NE(menu, nullptr);
            QAction* open = Entry(*menu, QStringLiteral("Ouvrir un repas…"));
            ASSERT_NE(open, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(open).center());
            QFileDialog* dialog = WaitForShown<QFileDialog>();
            ASSERT_NE(dialog, nullptr);
            Accept(*dialog, path);
            // The fields are read only after the dialog has gone, so that they show the opened
            // meal.
            EXPECT_TRUE(QTest::qWaitFor([] { return Shown<QFileDialog>() == nullptr; }, 3000));
            after = EquivalentFields(equivalents);
            equivalents.close();
        });
    EXPECT_TRUE(opened.shown);
    // Exactly the file's two lines: the opened meal replaces the composed one and is not added to
    // it.
    EXPECT_EQ(MenuListText(), QStringLiteral("Double étage\nDouble étage\n"));
    // Shows that the fields moved at all, before they are compared with the right values.
    EXPECT_NE(after, before);
    // What the equivalents window shows for the menu window's new totals.
    const Form2 fresh(ui.Text("LblKCal"), ui.Text("LblKJ"), DecimalSeparator(QLocale::system()));
    EXPECT_EQ(after, EquivalentFields(fresh));
}

TEST_F(MealFileTest, AFileThatCannotBeWrittenIsToldAsForThePdf)
{
    // An ordinary file stands where the path needs a folder, so writing fails whatever the user's
    // permissions, even for root.
    const QString regular = EmptyFile(QStringLiteral("ordinary-file"));
    ui.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFileDialog* save = WaitForShown<QFileDialog>();
    ASSERT_NE(save, nullptr);
    const QString path = regular + QStringLiteral("/repas.tavelo");
    Accept(*save, path);
    QMessageBox* box = WaitForShown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(),
              QStringLiteral("Le repas n'a pas pu être enregistré dans le fichier « %1 » : « %2 » "
                             "n'est pas un dossier.")
                  .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(regular)));
    CloseAndForget(box);
    // The failed save must leave nothing behind, neither a partial file nor a temporary one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("ordinary-file")});
}

} // namespace
