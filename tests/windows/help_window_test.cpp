// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_menu.h"
#include "page_of_text.h"
#include "windows/help_window.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

namespace {

QScrollBar* ScrollBarOf(const HelpWindow& help)
{
    return help.findChild<QScrollArea*>(QStringLiteral("HelpScroll"))->verticalScrollBar();
}

// What the help shows, top to bottom, scrolled half a view at a time so that every line is whole
// on one picture at least.
std::vector<QImage> Pages(HelpWindow& help)
{
    QScrollBar* bar = ScrollBarOf(help);
    std::vector<QImage> pages;
    for (int value = 0;; value += std::max(1, bar->pageStep() / 2)) {
        bar->setValue(value);
        pages.push_back(help.grab().toImage());
        if (value >= bar->maximum())
            break;
    }
    bar->setValue(0);
    return pages;
}

// On every picture the text keeps to the white page, clear of its right edge, where the scroll
// bar begins when there is one: a line that ran under the bar would be cut at that edge.
void ExpectTextLeftOfTheScrollBar(HelpWindow& help)
{
    const std::vector<QImage> pages = Pages(help);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageOfText page = ReadPage(pages[i]);
        SCOPED_TRACE(testing::Message() << "picture " << i + 1 << " of " << pages.size() << ", "
                                        << pages[i].width() << " x " << pages[i].height()
                                        << ", page from " << page.left << " to " << page.right);
        ASSERT_GE(page.left, 0) << "no white page";
        ASSERT_GE(page.textRight, 0) << "no text";
        EXPECT_LT(page.textRight, page.right - 1) << "text touches the page's right edge";
    }
}

// The help's text as it reads, without its markup.
QString PlainText(const HelpWindow& help)
{
    QTextDocument document;
    document.setHtml(help.findChild<QLabel*>()->text());
    return document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

// The help, asked for from the menu window with F1 or the meal's menu.
class HelpWindowTest : public MealMenuFixture {};

TEST_F(HelpWindowTest, F1OpensTheHelpWhichEscapeOrItsButtonCloses)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Fermer");
        ui.Key(Qt::Key_F1);
        HelpWindow* help = WaitForShown<HelpWindow>();
        ASSERT_NE(help, nullptr);
        const QString text = help->findChild<QLabel*>()->text();
        for (const char* part :
             {"aliment", "SOUSTRAIRE", "second clic", "Remise à zéro", "« En g. »", "« En KJ »",
              "part conseillée", "Equivalences", "Ctrl+P", "Ctrl+S", "Ctrl+C", "F1", "clic droit"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        QPointer<HelpWindow> watched(help);
        if (byEscape)
            QTest::keyClick(help, Qt::Key_Escape);
        else
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Fermer")),
                              Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
        // No window manager here: the program itself gives the menu window the keyboard back.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The menu window is as it was.
    EXPECT_EQ(Totals(), Localised({"356.48", "1490.09", "9.588", "12.342", "55.33"}));
}

TEST_F(HelpWindowTest, AskedForAgainTheOpenHelpComesToTheFront)
{
    ui.Key(Qt::Key_F1);
    HelpWindow* help = WaitForShown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    // The pupil goes back to the menu window, which hides the help, and asks for it again.
    ShowAndActivate(form);
    const std::vector<std::pair<const char*, std::function<void()>>> askings = {
        {"F1",
         [this] {
             ui.Key(Qt::Key_F1);
         }},
        {"Aide",
         [this] {
             RightClick(form, ui.CentreOf("Label4"));
             QMenu* menu = WaitForShown<QMenu>();
             ASSERT_NE(menu, nullptr);
             QAction* entry = Entry(*menu, QStringLiteral("Aide"));
             ASSERT_NE(entry, nullptr);
             QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                               menu->actionGeometry(entry).center());
         }},
    };
    for (const auto& [what, ask] : askings) {
        SCOPED_TRACE(what);
        ask();
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_EQ(Shown<HelpWindow>(), help);
        EXPECT_EQ(form.findChildren<HelpWindow*>().size(), 1);
        ShowAndActivate(form);
    }
    CloseAndForget(help);
}

TEST_F(HelpWindowTest, NamesTheKeysAndTheSharesTheBarsTooltipsAdvise)
{
    ui.Key(Qt::Key_F1);
    HelpWindow* help = WaitForShown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    const QString text = PlainText(*help);
    for (const char* key : {"Tab :", "Maj+Tab :", "Espace", "Entrée", "Touche Menu", "Maj+F10",
                            "F1 :", "F11 :", "Ctrl+plus", "Ctrl+moins", "Ctrl+0 :", "Échap",
                            "Ctrl+O :", "Ctrl+Maj+S :", "« Ouvrir un repas… »",
                            "« Enregistrer le repas… »", "repas.tavelo"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
    // Each bar's shares, in the words the help gives them, against what the menu window's
    // tooltips say ("Conseillé: 30 %").
    const std::vector<std::pair<const char*, int>> bars = {{"selon la masse", 0},
                                                           {"selon l'énergie", 1}};
    const std::vector<std::pair<const char*, const char*>> nutrients = {
        {"lipides", "pcLip"}, {"protides", "pcProt"}, {"glucides", "pcGlu"}};
    const qsizetype shares = text.indexOf(QStringLiteral("sans souris"));
    ASSERT_GE(shares, 0);
    for (const auto& [bar, index] : bars) {
        const qsizetype from = text.indexOf(QString::fromUtf8(bar), shares);
        ASSERT_GE(from, 0) << bar;
        const QString part = text.mid(from, text.indexOf(QLatin1Char(';'), from) - from);
        QStringList seen;
        for (const auto& [nutrient, segment] : nutrients) {
            const QString tooltip = ui.Control(segment, index)->toolTip();
            const QString share = tooltip.section(QStringLiteral(": "), 1);
            ASSERT_FALSE(share.isEmpty()) << segment << " " << tooltip.toStdString();
            seen.append(QStringLiteral("%1 %2").arg(QString::fromUtf8(nutrient), share));
        }
        EXPECT_TRUE(part.contains(seen.join(QStringLiteral(", "))))
            << part.toStdString() << " | " << seen.join(QStringLiteral(", ")).toStdString();
    }
    CloseAndForget(help);
}

// Whatever size the pupil gives the help, its text wraps inside the page: wider than the text's
// own width, narrower, and so tall that no scroll bar shows.
TEST_F(HelpWindowTest, TheTextWrapsInsideItsPageAtEveryWidth)
{
    ui.Key(Qt::Key_F1);
    HelpWindow* help = WaitForShown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    const std::vector<QSize> sizes = {{300, 400}, {460, 300}, {520, 500}, {760, 420}, {700, 1400}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        help->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return help->size() == size; }, 3000));
        // The scroll bar shows or hides once the events the resize queued are handled.
        QTest::qWait(50);
        ExpectTextLeftOfTheScrollBar(*help);
    }
    // The last is taller than the text: the page is the whole view, with no bar beside it.
    EXPECT_EQ(ScrollBarOf(*help)->maximum(), 0);
    CloseAndForget(help);
}

// The help on the screen of this run, which the offscreen platform reads from the file the run
// names, at the system's scale the run sets (QT_SCALE_FACTOR).
//   TAVELO_EXPECT_SCREEN  the screen's size in device pixels, "1024x600"
class HelpOnScreen : public Form1Test {
protected:
    void SetUp() override
    {
        // A run whose screen or scale did not take would try nothing of what it names.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double scale = screen->devicePixelRatio();
        ASSERT_DOUBLE_EQ(scale,
                         qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const QStringList expected =
            qEnvironmentVariable("TAVELO_EXPECT_SCREEN").split(QLatin1Char('x'));
        ASSERT_EQ(expected.size(), 2);
        // In whole logical pixels: 1024 at 1.5 is 683.
        EXPECT_NEAR(screen->geometry().width() * scale, expected[0].toInt(), scale);
        EXPECT_NEAR(screen->geometry().height() * scale, expected[1].toInt(), scale);
        Form1Test::SetUp();
        ui.Key(Qt::Key_F1);
        help = WaitForShown<HelpWindow>();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    }

    void TearDown() override
    {
        if (help != nullptr)
            CloseAndForget(help);
    }

    HelpWindow* help = nullptr;
};

TEST_F(HelpOnScreen, TheWindowAndItsButtonLieInTheWorkArea)
{
    const QRect area = help->screen()->availableGeometry();
    const QRect window = help->frameGeometry();
    EXPECT_TRUE(area.contains(window)) << "area " << testing::PrintToString(area.size()) << " at "
                                       << testing::PrintToString(area.topLeft()) << ", help "
                                       << testing::PrintToString(window.size()) << " at "
                                       << testing::PrintToString(window.topLeft());
    const auto* close = help->findChild<QPushButton*>(QStringLiteral("Fermer"));
    EXPECT_TRUE(area.contains(QRect(close->mapToGlobal(QPoint()), close->size())));
}

TEST_F(HelpOnScreen, TheTextWrapsLeftOfItsScrollBar)
{
    ExpectTextLeftOfTheScrollBar(*help);
}

// What tesseract reads in a picture, in French.
QString Read(const QImage& picture, double upscale)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("page.png"));
    // Three times the text's own size, where tesseract reads a small type best.
    picture.scaled(picture.size() * upscale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(file);
    QProcess tesseract;
    tesseract.start(QStringLiteral("tesseract"),
                    {file, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("fra")});
    EXPECT_TRUE(tesseract.waitForFinished(60000));
    EXPECT_EQ(tesseract.exitCode(), 0) << tesseract.readAllStandardError().toStdString();
    return QString::fromUtf8(tesseract.readAllStandardOutput());
}

// The words of a text, its apostrophes all alike.
QSet<QString> Words(QString text)
{
    text.replace(QChar(0x2019), QLatin1Char('\''));
    QSet<QString> words;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("[^\\w']+"),
                                       QRegularExpression::UseUnicodePropertiesOption),
                    Qt::SkipEmptyParts))
        words.insert(word);
    return words;
}

// The long words of the help, read back from its own pictures: each whole, where a line cut at
// the scroll bar would leave "l'énergi". What OCR misreads in the same text drawn at scale 1 on
// a page as wide as it needs, where no word can be cut, is left out.
TEST_F(HelpOnScreen, ItsLongWordsReadBackWhole)
{
    constexpr double Upscale = 3; // of the logical size
    const double dpr = help->devicePixelRatioF();
    QString shown;
    for (const QImage& page : Pages(*help))
        shown += Read(page, Upscale / dpr);
    const QSet<QString> read = Words(shown);

    QLabel reference(help->findChild<QLabel*>()->text());
    reference.setTextFormat(Qt::RichText);
    reference.setWordWrap(true);
    reference.setAutoFillBackground(true);
    reference.setBackgroundRole(QPalette::Base);
    reference.setContentsMargins(8, 8, 8, 8);
    reference.resize(900, reference.heightForWidth(900));
    QImage atScaleOne(reference.size(), QImage::Format_RGB32);
    atScaleOne.setDevicePixelRatio(1);
    reference.render(&atScaleOne);
    const QSet<QString> readAtScaleOne = Words(Read(atScaleOne, Upscale));

    QStringList checked;
    QStringList missing;
    for (const QString& word : Words(PlainText(*help))) {
        if (word.size() < 8 || !readAtScaleOne.contains(word))
            continue;
        checked.append(word);
        if (!read.contains(word))
            missing.append(word);
    }
    for (const char* word : {"l'énergie", "protides", "kilocalories"})
        ASSERT_TRUE(checked.contains(QString::fromUtf8(word))) << word << " not read at scale 1";
    std::cout << checked.size() << " long words read at scale 1, "
              << checked.size() - missing.size() << " of them whole in the help's own pictures\n";
    EXPECT_TRUE(missing.isEmpty())
        << missing.size() << " of " << checked.size()
        << " not read whole: " << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace
