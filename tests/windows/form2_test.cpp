// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "core/equivalent_cases.h"
#include "form2_opener.h"
#include "form_driver.h"
#include "gui_printers.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// Checks Form2 in three ways: built but not shown, to read the texts its constructor writes; shown
// directly by the Form2Test fixture, to test layout, pixels, focus and keys; and opened through
// Form2::Open, which blocks, so OpenAndDrive runs the test's steps from a timer inside the modal
// loop. Expected figures come from the shared equivalent cases, and Values reads the window's
// fields in the same order to compare them. The system's decimal separator is passed to the
// windows built here.
QChar Separator()
{
    return DecimalSeparator(QLocale::system());
}

// The nine value fields in the order the window writes them.
constexpr const char* ValueFields[] = {"Hdormir", "Mdormir", "Hmarche", "Mmarche", "Hvelo",
                                       "Mvelo",   "Hequipe", "Mequipe", "monter"};

// The result is compared by position with EquivalentTexts, so the order of ValueFields is part of
// the check: a field added or moved must change in both places.
std::vector<QString> Values(const FormDriver& ui)
{
    std::vector<QString> values;
    for (const char* field : ValueFields)
        values.push_back(ui.Text(field));
    return values;
}

// A window made and shown directly, without the modal loop of Form2::Open.
class Form2Test : public ::testing::Test {
protected:
    // The two totals agree with each other, 1000 kcal times 4.18 being 4180 kJ, and tests further
    // down rely on 4180.00 as the starting text.
    Form2Test()
        : form(Localised("1000"), Localised("4180.00"), Separator())
        , ui(form)
    {
    }

    // Focus, key events and windowHandle() need a window that is really on screen, so it is shown
    // and activated before each test body.
    void SetUp() override { ShowAndActivate(form); }

    // The form must stay declared before ui: members are built in declaration order, and ui is
    // built on the form.
    Form2 form;
    FormDriver ui;
};

// The window's part: copying the totals and writing each field where it belongs, for a few rows
// of the table (every field non-zero, negative, zero); the equivalents' arithmetic is tested
// with the computation itself.
TEST(Form2Load, CopiesTheTotalsAndComputesEveryField)
{
    for (const char* row : {"4180.00", "-1051.19", "0.00"}) {
        const EquivalentCase& c = EquivalentCaseFor(row);
        SCOPED_TRACE(c.kj);
        const QString kcal = Localised(c.kcal);
        const QString kj = Localised(c.kj);
        // The window is never shown in this test, so what is read below was written by the
        // constructor alone.
        Form2 form(kcal, kj, Separator());
        const FormDriver ui(form);
        EXPECT_EQ(ui.Text("LblKCal"), kcal);
        EXPECT_EQ(ui.Text("LblKJ"), kj);
        EXPECT_EQ(Values(ui), EquivalentTexts(c));
    }
}

TEST(Form2Load, EveryFigureComesFromTheKiloJouleText)
{
    // The kcal text is only shown: with totals that disagree, the kJ one decides.
    const QString kcal = Localised("1000");
    // 516.23 kJ matches 123.5 kcal, whereas 1000 kcal would be 4180 kJ, so a window that computed
    // from the kcal text would give clearly different figures.
    const QString kj = Localised("516.23");
    Form2 form(kcal, kj, Separator());
    const FormDriver ui(form);
    EXPECT_EQ(ui.Text("LblKCal"), kcal);
    EXPECT_EQ(Values(ui), EquivalentTexts("516.23"));
}

TEST(Form2Load, CopiesTextsCharacterForCharacter)
{
    // Long kcal texts as the menu window writes them, residues included, are not re-formatted.
    for (const char* kcal : {"-23.9234449760766", "3.01980662698043E-14", "610.46", "0"}) {
        // The kJ text stays at 0.00 while the kcal text changes, so the nine fields must stay at
        // the row for zero whatever kcal says.
        Form2 form(Localised(kcal), Localised("0.00"), Separator());
        const FormDriver ui(form);
        EXPECT_EQ(ui.Text("LblKCal"), Localised(kcal));
        EXPECT_EQ(ui.Text("LblKJ"), Localised("0.00"));
        EXPECT_EQ(Values(ui), EquivalentTexts("0.00"));
    }
}

TEST_F(Form2Test, IsAnOrdinarySizableWindowOfItsOwn)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Equivalence DEPENSE"));
    EXPECT_EQ(form.objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form.size(), QSize(487, 409));
    // Different minimum and maximum sizes leave the window resizable, unlike the menu window,
    // whose two sizes are equal.
    EXPECT_NE(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowType(), Qt::Window);
    const Qt::WindowFlags flags = form.windowFlags();
    for (const Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    // Without a parent it is transient for no window, which keeps its own taskbar entry.
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), nullptr);
    // Modality belongs to the window itself, so it is set even here, where no modal loop runs.
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
    // With this attribute off, closing the window does not count towards Qt's quitting the program
    // when the last window closes.
    EXPECT_FALSE(form.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(form.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    EXPECT_EQ(QFontInfo(form.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 8.25);
}

TEST_F(Form2Test, IsNotCentredByTheDialog)
{
    // A dialog centres itself on the screen when shown; this window is left where the system
    // puts new windows.
    const QRect screen = form.screen()->availableGeometry();
    // A centred window can be a pixel off through rounding, so only a distance above 2 shows that
    // it was placed by something else.
    EXPECT_GT((form.geometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(Form2Test, ControlsSitWhereTheLayoutPutsThem)
{
    struct Place {
        const char* name;
        QRect pixels;
    };
    // Rectangles are x, y, width, height. The panel Label1 covers 60 to 424 across and 80 to 230
    // down; the value boxes listed here lie within it, and the two totals sit above it.
    const Place places[] = {
        {"BtnQuit", {131, 377, 218, 26}}, {"Label1", {60, 80, 365, 151}},
        {"Mdormir", {262, 87, 33, 20}},   {"Hdormir", {215, 87, 33, 20}},
        {"Hmarche", {262, 114, 33, 19}},  {"Mequipe", {309, 171, 33, 20}},
        {"monter", {163, 200, 52, 19}},   {"LblKCal", {201, 43, 93, 19}},
        {"LblKJ", {335, 44, 93, 19}},
    };
    for (const Place& place : places)
        EXPECT_EQ(ui.Control(place.name)->geometry(), place.pixels) << place.name;
}

TEST_F(Form2Test, ControlsCarryTheirCaptionsFontsAndTooltips)
{
    struct Caption {
        const char* name;
        const char* text;
        double points;
    };
    // The long runs of spaces are part of the captions: they hold the room where the value boxes
    // sit, and SpaceRun finds them again in these texts. A caption with a run shortened would let
    // a box cover a word.
    const Caption captions[] = {
        {"Label10", "Dépense énergétique moyenne pour quelques activités correspondant à ", 12},
        {"Label8", "Rappel du besoin énergétique journalier moyen pour:", 12},
        {"Label9", "Une femme: 9000 KJ", 12},
        {"Label13", "Une femme enceinte: 9600 KJ", 12},
        {"Label14", "Une femme allaitant: 11000 KJ", 12},
        {"Label15", "Un adolescent: 10000 à 12000 KJ", 12},
        {"Label3",
         "Chiffres d'après Sciences de la Vie et de la Terre - 3e - programme 1999 - Bréal", 8.25},
        {"Label4", "dormir pendant             h              min", 9.75},
        {"Label2", "OU  marche à pied pendant             h              min", 9.75},
        {"Label7", "OU vélo pendant              h              min", 9.75},
        {"Label6", "OU sport d'équipe pendant              h              min", 9.75},
        {"Label5", "OU monter                    étages par un escalier", 9.75},
        {"Label11", "KCal", 8.25},
        {"Label12", "KJ", 8.25},
        {"Label1", "", 8.25},
    };
    for (const Caption& c : captions) {
        EXPECT_EQ(ui.Text(c.name), QString::fromUtf8(c.text)) << c.name;
        EXPECT_DOUBLE_EQ(ui.Control(c.name)->font().pointSizeF(), c.points) << c.name;
    }
    const auto* quit = qobject_cast<QPushButton*>(ui.Control("BtnQuit"));
    EXPECT_EQ(quit->text(), QStringLiteral("RETOUR au MENU"));
    EXPECT_DOUBLE_EQ(quit->font().pointSizeF(), 8.25);
    for (const char* total : {"LblKCal", "LblKJ"}) {
        EXPECT_EQ(ui.Control(total)->toolTip(), QStringLiteral("Total énergétique")) << total;
        EXPECT_TRUE(QFontInfo(ui.Control(total)->font()).fixedPitch()) << total;
        EXPECT_DOUBLE_EQ(ui.Control(total)->font().pointSizeF(), 9.0) << total;
    }
    EXPECT_TRUE(ui.Control("Mdormir")->toolTip().isEmpty());
}

TEST_F(Form2Test, TextsFitTheirLinesInTheStandInFonts)
{
    // Single-line auto-size labels take the width of their text.
    for (const char* name : {"Label4", "Label2", "Label7", "Label6", "Label5", "Label3"}) {
        const QWidget* label = ui.Control(name);
        const QFontMetrics metrics(label->font());
        // An auto-size label has no margin of its own here, so its width is exactly the advance of
        // its text. The positions computed for the boxes depend on that.
        EXPECT_EQ(label->width(), metrics.horizontalAdvance(ui.Text(name))) << name;
        EXPECT_EQ(label->height(), metrics.height()) << name;
    }
    // The reminder keeps one line per label, each clear of the next.
    const char* reminder[] = {"Label8", "Label9", "Label13", "Label14", "Label15", "BtnQuit"};
    // Each name is compared with the one after it, so BtnQuit, the last, serves only as the lower
    // neighbour and its own height is not measured.
    for (std::size_t i = 0; i + 1 < std::size(reminder); ++i) {
        const QWidget* label = ui.Control(reminder[i]);
        // Less than two line heights means that the text did not wrap.
        EXPECT_LT(label->height(), 2 * QFontMetrics(label->font()).height()) << reminder[i];
        EXPECT_LE(label->geometry().bottom(), ui.Control(reminder[i + 1])->geometry().top())
            << reminder[i];
    }
    // The heading wraps within its width and stays above the panel.
    const QWidget* heading = ui.Control("Label10");
    EXPECT_EQ(heading->width(), 193);
    // With the width held at 193, a heading too long for one line has to grow downwards, so at
    // least two line heights show that it wrapped.
    EXPECT_GE(heading->height(), 2 * QFontMetrics(heading->font()).height());
    EXPECT_LT(heading->geometry().bottom(), ui.Control("Label1")->geometry().top());
}

// Ties a value box to the gap it fills. spacesBefore counts from 0, so in Label4 the run before
// "h" is 0 and the run before "min" is 1. Label2 starts with "OU" and two spaces, which already
// make run 0, so its boxes take runs 1 and 2.
struct BoxRun {
    const char* sentence;
    int spacesBefore; // how many runs of two or more spaces come first
    const char* box;
};

// Each value box with its sentence and its run of spaces.
constexpr BoxRun BoxRuns[] = {
    {"Label4", 0, "Hdormir"}, {"Label4", 1, "Mdormir"}, {"Label2", 1, "Hmarche"},
    {"Label2", 2, "Mmarche"}, {"Label7", 0, "Hvelo"},   {"Label7", 1, "Mvelo"},
    {"Label6", 0, "Hequipe"}, {"Label6", 1, "Mequipe"}, {"Label5", 0, "monter"},
};

// Where the run of spaces numbered `which` starts and ends in the text: [first, last).
std::pair<int, int> SpaceRun(const QString& text, int which)
{
    // Searching for two spaces skips the single ones between words, and going on from the end of a
    // run keeps a long run from being counted twice. For a text starting "OU  marche", run 0 is
    // {2, 4}: the spaces are at 2 and 3, and the word starts at 4. When there are fewer runs than
    // asked for, the result is {-1, -1}.
    int from = 0;
    for (;;) {
        const int first = static_cast<int>(text.indexOf(QStringLiteral("  "), from));
        if (first < 0)
            return {-1, -1};
        int last = first;
        while (last < text.size() && text[last] == QLatin1Char(' '))
            ++last;
        // The comparison uses the value before the decrement: with which at 1 the first run is
        // passed over and the second one returned.
        if (which-- == 0)
            return {first, last};
        from = last;
    }
}

TEST_F(Form2Test, EveryBoxLiesInsideItsRunOfSpaces)
{
    for (const BoxRun& run : BoxRuns) {
        SCOPED_TRACE(run.box);
        const QWidget* sentence = ui.Control(run.sentence);
        const QString text = ui.Text(run.sentence);
        const QFontMetrics metrics(sentence->font());
        const auto [first, last] = SpaceRun(text, run.spacesBefore);
        // Stops on {-1, -1}, since left() with a negative length would return the whole text and
        // give a meaningless gap.
        ASSERT_GE(first, 0);
        // The text starts at the label's left edge, so the width of the words before the run,
        // added to the label's x, is where the gap opens on the form.
        const int gapLeft = sentence->x() + metrics.horizontalAdvance(text.left(first));
        const int gapRight = sentence->x() + metrics.horizontalAdvance(text.left(last));
        const QRect box = ui.Control(run.box)->geometry();
        EXPECT_GE(box.left(), gapLeft) << "covers the word before the run";
        // left() + width() is the first column after the box, so the box may end exactly where the
        // next word begins.
        EXPECT_LE(box.left() + box.width(), gapRight) << "covers the word after the run";
        // The box must cover the sentence's full height, so it starts no lower and ends no higher
        // than the label.
        EXPECT_LE(box.top(), sentence->y());
        EXPECT_GE(box.bottom(), sentence->geometry().bottom());
    }
}

// Pixels in the area that differ from the colour behind the text.
int InkIn(const QImage& shot, const QRect& area, const QColor& behind)
{
    // The comparison is exact, so even a faintly smoothed edge of a letter counts as ink. The area
    // is in the picture's pixels, and its last row and column are included.
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += shot.pixelColor(x, y) != behind ? 1 : 0;
    }
    return ink;
}

TEST_F(Form2Test, BoxesHideNoInk)
{
    // With the boxes out of the way, the parts of the sentences they cover show only the panel.
    for (const BoxRun& run : BoxRuns)
        ui.Control(run.box)->hide();
    // The picture is taken after the boxes are hidden; otherwise their black borders and white
    // faces would count as ink.
    const QImage shot = form.grab().toImage();
    const QColor panel(0xFF, 0xC0, 0x80);
    for (const BoxRun& run : BoxRuns) {
        // The box can be taller than the sentence, so only the part they share is measured. Hiding
        // a box does not change its geometry.
        const QRect covered =
            ui.Control(run.box)->geometry() & ui.Control(run.sentence)->geometry();
        // An empty overlap would have no pixels to count, and the check for zero ink would pass
        // without testing anything.
        ASSERT_FALSE(covered.isEmpty()) << run.box;
        EXPECT_EQ(InkIn(shot, covered, panel), 0) << run.box;
    }
    // The same measure sees the words themselves.
    EXPECT_GT(InkIn(shot, ui.Control("Label4")->geometry().adjusted(0, 0, -150, 0), panel), 20);
}

TEST_F(Form2Test, ShowsItsColoursAndTheSeparatorLine)
{
    struct Colour {
        QPoint where;
        QColor colour;
    };
    const QColor peach(0xFF, 0xE0, 0xC0);
    const QColor lightOrange(0xFF, 0xC0, 0x80);
    // The points avoid digits and captions: in Mdormir, 292, 104 is white inside the corner and
    // 262, 92 is on the left border. For Line1 the x values 0, 243 and 486 are the two ends and
    // the middle of a window 487 wide, and the rows at 254 and 256 must be background, so the line
    // is one pixel thick.
    const Colour colours[] = {
        {{20, 150}, peach},       // bare background
        {{70, 100}, lightOrange}, // the panel Label1
        {{60, 150}, Qt::black},   // its border
        {ui.CentreOf("BtnQuit") + QPoint(80, 0), lightOrange},
        {ui.Control("Mdormir")->geometry().bottomRight() - QPoint(2, 2), Qt::white},
        {ui.Control("Mdormir")->geometry().topLeft() + QPoint(0, 5), Qt::black},
        {ui.Control("LblKJ")->geometry().topLeft() + QPoint(3, 15), Qt::white},
        {{0, 255}, Qt::black}, // Line1, across the whole width
        {{243, 255}, Qt::black},
        {{486, 255}, Qt::black},
        {{243, 254}, peach},
        {{243, 256}, peach},
    };
    const QImage shot = form.grab().toImage();
    for (const Colour& c : colours)
        EXPECT_EQ(shot.pixelColor(c.where), c.colour) << c.where.x() << "," << c.where.y();
}

TEST_F(Form2Test, ControlsStackAsTheLayoutSays)
{
    struct Stack {
        QPoint where;
        const char* top; // nullptr: the bare background
    };
    // The points on Label4 and Label5 are near their left ends, clear of the value boxes, so they
    // show that the sentences lie above the panel and not under it.
    const Stack stacks[] = {
        {ui.CentreOf("Mdormir"), "Mdormir"}, // over Label4 and the panel
        {ui.CentreOf("monter"), "monter"},
        {ui.Control("Label4")->geometry().topLeft() + QPoint(3, 5), "Label4"},
        {ui.Control("Label5")->geometry().topLeft() + QPoint(3, 5), "Label5"},
        {{70, 100}, "Label1"},
        {ui.CentreOf("BtnQuit"), "BtnQuit"},
        {{243, 255}, nullptr}, // Line1 is no control
        {{20, 150}, nullptr},
    };
    for (const Stack& s : stacks) {
        const QWidget* top = form.childAt(s.where);
        EXPECT_EQ(top ? top->objectName() : QString(), QString::fromLatin1(s.top ? s.top : ""))
            << s.where.x() << "," << s.where.y();
    }
}

TEST_F(Form2Test, ControlsStayPutWhenTheWindowIsResized)
{
    std::map<QString, QRect> before;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before[child->objectName()] = child->geometry();
    // The map is keyed by name, so two children sharing a name would lower the count. The 27 are
    // nine value fields, two totals, fifteen labels and the button. It also matters below, where
    // looking up an unknown name would silently add an empty rectangle.
    ASSERT_EQ(before.size(), 27U);
    // One size is larger than the window's 487 by 409 and one is smaller, so both stretching and
    // shrinking are tried.
    for (const QSize size : {QSize(700, 600), QSize(300, 200)}) {
        form.resize(size);
        // Lets pending resize and layout events run first, so that a control moved by them would
        // be caught.
        QApplication::processEvents();
        ASSERT_EQ(form.size(), size);
        for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(child->geometry(), before[child->objectName()])
                << child->objectName().toStdString() << " at " << size.width();
    }
}

TEST_F(Form2Test, OnlyTheReturnButtonTakesTheFocus)
{
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("BtnQuit"));
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != ui.Control("BtnQuit")) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    // With a single control in the focus chain, Tab and Shift+Tab both come back to it.
    ui.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("BtnQuit"));
    ui.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("BtnQuit"));
    ui.Click("Label1");
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("BtnQuit"));
}

TEST_F(Form2Test, EscapeAndLabelClicksLeaveItOpen)
{
    // A QDialog closes on Escape by default, so this shows that the key is not handled that way
    // here.
    ui.Key(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    for (const char* name : {"Label1", "Label4", "Mdormir", "LblKJ"})
        ui.Click(name);
    ui.ClickAt({20, 150});
    // A close that was only queued by the clicks would take effect here, before the window is
    // checked again.
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.Text("LblKJ"), Localised("4180.00"));
    EXPECT_EQ(Values(ui), EquivalentTexts("4180.00"));
}

// Binds the opening to Form2::Open, leaving the test to supply only the totals and the steps. The
// inner call passes two callables and so reaches the header's OpenAndDrive. This overload hides
// that global name, which is still found through Form2 in the type of drive, so keep that type
// when changing the signature.
Opened OpenAndDrive(const QString& kcal, const QString& kj,
                    const std::function<void(Form2&)>& drive)
{
    return OpenAndDrive([&] { Form2::Open(kcal, kj, Separator()); }, drive);
}

TEST(Form2Open, ShowsTheLoadedWindowUntilTheReturnButtonCloses)
{
    // The window is gone once Open has returned, so whatever the test compares is copied out while
    // the steps run, and the texts are read before the click that closes it.
    std::vector<QString> seen;
    QString kj;
    bool visibleAfterClick = true;
    const Opened opened = OpenAndDrive(Localised("123.5"), Localised("516.23"), [&](Form2& form) {
        const FormDriver ui(form);
        kj = ui.Text("LblKJ");
        seen = Values(ui);
        ui.Click("BtnQuit");
        // Read straight after the click, inside the modal loop, where the window has to be hidden
        // already but still exists.
        visibleAfterClick = form.isVisible();
    });
    ExpectClosedAndGone(opened);
    EXPECT_FALSE(visibleAfterClick);
    EXPECT_EQ(kj, Localised("516.23"));
    EXPECT_EQ(seen, EquivalentTexts("516.23"));
}

TEST(Form2Open, TheCloseButtonClosesItAsTheReturnButtonDoes)
{
    // The totals play no part here. If the close request did not end the modal loop, the guard
    // would hide the window and ExpectClosedAndGone would report it.
    const Opened opened = OpenAndDrive(Localised("0"), Localised("0"),
                                       [](Form2& form) { form.windowHandle()->close(); });
    ExpectClosedAndGone(opened);
}

TEST(Form2Open, SpaceAndEnterClickTheReturnButton)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        // Each key closes the window, so each one needs an opening of its own. The return button
        // has the focus from the start, and the window is active by then, so the key can be sent
        // at once.
        const Opened opened = OpenAndDrive(Localised("0"), Localised("0"), [&](Form2& form) {
            FormDriver(form).Key(key, modifiers);
        });
        ExpectClosedAndGone(opened);
    }
}

TEST(Form2Open, EscapeDoesNothing)
{
    bool openAfterEscape = false;
    const Opened opened = OpenAndDrive(Localised("0"), Localised("0"), [&](Form2& form) {
        const FormDriver ui(form);
        ui.Key(Qt::Key_Escape);
        QApplication::processEvents();
        // Being visible is not enough: the window must also still be the active modal one, which
        // shows that Escape did not end the modal loop. The flag starts as false, so steps that
        // never ran fail the test as well.
        openAfterEscape = form.isVisible() && QApplication::activeModalWidget() == &form;
        // Open blocks until the window closes, so the test has to close it by another way than the
        // key it tries.
        ui.Click("BtnQuit");
    });
    ExpectClosedAndGone(opened);
    EXPECT_TRUE(openAfterEscape);
}

TEST(Form2Open, EveryOpeningIsLoadedAfresh)
{
    // A positive, a zero and a negative total follow one another, so a figure or a sign kept from
    // the opening before would show up in the next.
    const EquivalentCase openings[] = {EquivalentCaseFor("4180.00"), EquivalentCaseFor("0"),
                                       EquivalentCaseFor("-1051.19")};
    for (std::size_t i = 0; i < std::size(openings); ++i) {
        const EquivalentCase& c = openings[i];
        SCOPED_TRACE(c.kj);
        QString kcal;
        std::vector<QString> seen;
        const Opened opened = OpenAndDrive(Localised(c.kcal), Localised(c.kj), [&](Form2& form) {
            const FormDriver ui(form);
            kcal = ui.Text("LblKCal");
            seen = Values(ui);
            // Alternate the two ways out.
            if (i % 2 == 0)
                ui.Click("BtnQuit");
            else
                form.windowHandle()->close();
        });
        // Checked in each round, so the next opening starts with no Form2 window left from the
        // last one.
        ExpectClosedAndGone(opened);
        EXPECT_EQ(kcal, Localised(c.kcal));
        EXPECT_EQ(seen, EquivalentTexts(c));
    }
}

} // namespace
