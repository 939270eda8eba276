// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs on a small screen at the system scale the run sets (QT_SCALE_FACTOR, and a screen
// from a file of the offscreen platform): each one opened as the user opens it, whole in the
// screen's work area with every button it shows, drawn where it stands.
#include "gui_printers.h"
#include "windows/save_dialog_fixture.h"
#include "windows/top_windows.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The pixels of the picture that stand out from its background, its commonest colour: a
// caption's, greyed or not, and a check box's or radio button's mark.
int Ink(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    if (counts.empty())
        return 0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    int ink = 0;
    for (const auto& [colour, count] : counts)
        if (std::abs(qGray(colour) - qGray(background)) > 48)
            ink += count;
    return ink;
}

class DialogsOnScreenTest : public SaveDialogFixture {
protected:
    // The three dots of the print dialog's "...", the smallest caption, at the normal scale.
    static constexpr int MinimumInk = 3;

    // The dialog lies in its screen's work area, frame included, and so does each button it shows,
    // its caption drawn there on the dialog's surface.
    static void ExpectOnScreen(QWidget& dialog)
    {
        const QRect work = dialog.screen()->availableGeometry();
        SCOPED_TRACE("work area " + ::testing::PrintToString(work));
        EXPECT_TRUE(work.contains(dialog.frameGeometry()))
            << dialog.metaObject()->className() << " is "
            << ::testing::PrintToString(dialog.frameGeometry());
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->window() == &dialog)
                buttons.push_back(button);
        EXPECT_FALSE(buttons.empty()) << "no button shown";
        for (QAbstractButton* button : buttons) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(work.contains(onScreen))
                << button->text().toStdString() << " " << button->objectName().toStdString()
                << " is " << ::testing::PrintToString(onScreen);
        }
        // What the dialog drew on its window's surface, once it has drawn: each caption stands
        // inside its button, within its border.
        const auto caption = [&dialog](const QImage& surface, const QAbstractButton& button) {
            const qreal ratio = surface.devicePixelRatio();
            const QRect inside =
                QRect(button.mapTo(&dialog, QPoint(0, 0)), button.size()).adjusted(3, 3, -3, -3);
            return surface.copy(QRect((QPointF(inside.topLeft()) * ratio).toPoint(),
                                      (QSizeF(inside.size()) * ratio).toSize()));
        };
        const auto surface = [&dialog] {
            const auto* image = dynamic_cast<const QImage*>(dialog.backingStore()->paintDevice());
            return image != nullptr ? *image : QImage();
        };
        const auto captionsDrawn = [&](const QImage& drawn) {
            return std::all_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
                return button->text().isEmpty() || Ink(caption(drawn, *button)) >= MinimumInk;
            });
        };
        QImage drawn;
        if (QTest::qWaitFor([&] { return captionsDrawn(drawn = surface()); }, 2000))
            return;
        for (const QAbstractButton* button : buttons) {
            if (!button->text().isEmpty()) {
                EXPECT_GE(Ink(caption(drawn, *button)), MinimumInk)
                    << button->text().toStdString() << ": its caption is not drawn";
            }
        }
    }
};

TEST_F(DialogsOnScreenTest, TheSaveDialog)
{
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectOnScreen(*dialog);
    dialog->reject();
}

// The file list's columns are as wide as their French headings and what they show, "document PDF"
// and "Dernière modification" whole.
TEST_F(DialogsOnScreenTest, TheFileListsColumnsShowTheirTextsWhole)
{
    {
        QFile pdf(folder.filePath(QStringLiteral("repas de M. Dupont.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("menus")));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder.path());
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const QAbstractItemModel* model = list->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 2; }, 3000));
    QHeaderView* header = list->header();
    ASSERT_EQ(header->count(), 4);
    // Each cell's text as the list draws it, and each heading, fits in its column once the list
    // has laid out what it shows.
    const auto cut = [&] {
        QStringList texts;
        for (int column = 0; column < header->count(); ++column) {
            const int width = header->sectionSize(column);
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            if (header->sectionSizeHint(column) > width)
                texts << QStringLiteral("%1 (%2 < %3)")
                             .arg(heading)
                             .arg(width)
                             .arg(header->sectionSizeHint(column));
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                const QModelIndex cell = model->index(row, column, list->rootIndex());
                const int needs =
                    list->sizeHintForIndex(cell).width() + (column == 0 ? list->indentation() : 0);
                if (needs > width)
                    texts << QStringLiteral("%1 (%2 < %3)")
                                 .arg(cell.data().toString())
                                 .arg(width)
                                 .arg(needs);
            }
        }
        return texts;
    };
    QStringList cutTexts;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (cutTexts = cut()).isEmpty(); }, 3000))
        << cutTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("Dernière modification"));
    dialog->reject();
}

TEST_F(DialogsOnScreenTest, ThePrintDialogAndItsProperties)
{
    ui.Key(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* dialog = WaitForShown<QPrintDialog>();
    ASSERT_NE(dialog, nullptr);
    ExpectOnScreen(*dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().endsWith(QStringLiteral(">>")))
            QTest::mouseClick(button, Qt::LeftButton);
    ExpectOnScreen(*dialog);
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* properties = qobject_cast<QDialog*>(window);
                properties != nullptr && properties != dialog && properties->isVisible()) {
                watch.stop();
                seen = true;
                ExpectOnScreen(*properties);
                properties->reject();
            }
    });
    watch.start(20);
    auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    QTest::mouseClick(properties, Qt::LeftButton);
    EXPECT_TRUE(seen) << "no properties dialog";
    dialog->reject();
}

TEST_F(DialogsOnScreenTest, TheQuestionBeforeReplacingAFile)
{
    const QString existing = EmptyFile(QStringLiteral("repas.pdf"));
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    Accept(*dialog, existing);
    QMessageBox* question = WaitForShown<QMessageBox>();
    ASSERT_NE(question, nullptr);
    ExpectOnScreen(*question);
    question->button(QMessageBox::No)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 3000));
    dialog->reject();
}

TEST_F(DialogsOnScreenTest, TheMessageOfAFailedSave)
{
    QMessageBox* box = OpenFailedSaveMessage();
    ASSERT_NE(box, nullptr);
    ExpectOnScreen(*box);
    CloseAndForget(box);
}

TEST_F(DialogsOnScreenTest, TheAboutBox)
{
    QMessageBox* box = OpenAbout();
    ASSERT_NE(box, nullptr);
    ExpectOnScreen(*box);
    CloseAndForget(box);
}

} // namespace
