// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak_session.h"

#include "controls/form_builder.h"
#include "controls/label.h"
#include "controls/menu_list.h"
#include "core/number_text.h"
#include "form_driver.h"
#include "windows/focus_order.h"
#include "windows/form2.h"
#include "windows/form2_opener.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// TotalNames, PanelNames and EquivalentNames follow the order of the arrays that
// MealModel::Totals(), Panel() and Equivalents() return; the comparisons pair name and value by
// index alone, so a change of order on one side has to be made on the other. SegmentNames runs
// lipids, proteins, carbohydrates, and segment n of bar k sits at 3 * k + n in the model's array
// as well as in segments_.
constexpr std::array<const char*, 5> TotalNames{"LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"};
constexpr std::array<const char*, 3> PanelNames{"Label1", "Label2", "Label3"};
constexpr std::array<const char*, 3> SegmentNames{"pcLip", "pcProt", "pcGlu"};
constexpr std::array<const char*, 11> EquivalentNames{"LblKCal", "LblKJ",   "Hdormir", "Mdormir",
                                                      "Hmarche", "Mmarche", "Hvelo",   "Mvelo",
                                                      "Hequipe", "Mequipe", "monter"};

// Lengths of the bars can differ from the exact ones by the single precision they are held in.
constexpr double WidthTolerance = 0.01; // twips
constexpr double LeftTolerance = 0.02;

// A hang guard only: a window that opens and closes at once takes milliseconds.
constexpr int GuardMilliseconds = 20000;

// Sorts a control into what a press on it does to the model. The number of a food is cut out of
// the brackets: "Command1(12)" has 12 characters, so 12 - 10 = 2 of them are read from position 9,
// giving 12. A name that matches none of the buttons becomes a Label, which takes no focus and
// changes nothing when pressed.
Target TargetNamed(const QString& name)
{
    if (name.startsWith(QStringLiteral("Command1("))) {
        const int index = name.mid(9, name.size() - 10).toInt();
        return {Target::Food, index};
    }
    if (name == QStringLiteral("Command2"))
        return {Target::Quit};
    if (name == QStringLiteral("Command3"))
        return {Target::Reset};
    if (name == QStringLiteral("Command4"))
        return {Target::Equivalences};
    if (name == QStringLiteral("BtnMoins"))
        return {Target::Subtract};
    return {Target::Label};
}

// A food's focus number is its own index, so the Focus constants have to lie outside the range of
// food indices. Labels and the background give -1, which Click reads as "the focus stays where it
// was".
int FocusOf(const Target& target)
{
    switch (target.kind) {
    case Target::Food:
        return target.food;
    case Target::Quit:
        return Session::FocusQuit;
    case Target::Subtract:
        return Session::FocusSubtract;
    case Target::Reset:
        return Session::FocusReset;
    case Target::Equivalences:
        return Session::FocusEquivalences;
    case Target::Label:
    case Target::Background:
        break;
    }
    return -1;
}

// The inverse of FocusOf for things that can hold the focus. Any number that is not one of the
// four commands is taken for a food index without a check, so -1 must not be passed in.
Target TargetOfFocus(int focus)
{
    switch (focus) {
    case Session::FocusQuit:
        return {Target::Quit};
    case Session::FocusSubtract:
        return {Target::Subtract};
    case Session::FocusReset:
        return {Target::Reset};
    case Session::FocusEquivalences:
        return {Target::Equivalences};
    default:
        return {Target::Food, focus};
    }
}

// Pointer movements over targets of one class do the same: show that food, show the signature,
// empty the panel, or nothing.
bool SameEffect(const Target& a, const Target& b)
{
    // Foods map to their own index, which is never negative, so the negative numbers are free for
    // the other classes. Subtract, Reset, Equivalences and Label share -3 because PointerOver
    // leaves the model alone for all four.
    const auto effect = [](const Target& t) {
        switch (t.kind) {
        case Target::Food:
            return t.food;
        case Target::Quit:
            return -1;
        case Target::Background:
            return -2;
        default:
            return -3;
        }
    };
    return effect(a) == effect(b);
}

// Qt's Key_Return is the main Enter key and Key_Enter the one on the keypad, hence the two names.
// A key outside the list still gets a readable text, with its numeric code.
QString KeyName(int key, bool shift)
{
    QString name;
    switch (key) {
    case Qt::Key_Tab:
        name = QStringLiteral("Tab");
        break;
    case Qt::Key_Space:
        name = QStringLiteral("Space");
        break;
    case Qt::Key_Return:
        name = QStringLiteral("Enter");
        break;
    case Qt::Key_Enter:
        name = QStringLiteral("keypad Enter");
        break;
    case Qt::Key_Escape:
        name = QStringLiteral("Escape");
        break;
    default:
        name = QStringLiteral("key %1").arg(key);
        break;
    }
    return shift ? QStringLiteral("Shift+") + name : name;
}

void SendKey(QWindow* window, int key, bool shift)
{
    Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Qt marks a key of the numeric pad with KeypadModifier, so the made-up keypad Enter carries
    // it too and arrives as a real one would.
    if (key == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier;
    QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
}

QString PointText(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// QTest reads the point (0, 0) as "the middle of the window"; the pixel beside it stands in.
QPoint Reachable(QPoint p)
{
    return p.isNull() ? QPoint(1, 0) : p;
}

// Turns a fraction of the window's size into a pixel: 0.999 of a width of 400 is 399. The clamp
// keeps a fraction of 1.0 on the last pixel, 399, instead of one past the edge.
QPoint PointInWindow(const QWidget& window, QPointF fraction)
{
    return Reachable(
        {std::clamp(static_cast<int>(fraction.x() * window.width()), 0, window.width() - 1),
         std::clamp(static_cast<int>(fraction.y() * window.height()), 0, window.height() - 1)});
}

} // namespace

// Reads the bars from the form as it was built. It has to run before a meal is drawn, since
// drawing changes the segment widths that initialWidths is taken from. Only pcLip is measured for
// that width; the model gives it to all three segments of the bar.
BarLayout LayoutOf(const QWidget& form)
{
    BarLayout layout;
    for (int k = 0; k < 2; ++k) {
        const auto bar = static_cast<std::size_t>(k);
        for (std::size_t n = 0; n < SegmentNames.size(); ++n)
            layout.lefts[bar][n] = FindControl<Label>(&form, SegmentNames[n], k)->LeftTwips();
        layout.frameWidths[bar] = FindControl<Label>(&form, "cadre", k)->WidthTwips();
        layout.initialWidths[bar] = FindControl<Label>(&form, "pcLip", k)->WidthTwips();
    }
    return layout;
}

// The stops of the Tab key as focus numbers, built once on first use. A stop with an index of 0 or
// more is a food and keeps that index; the others are looked up by name, and an unknown name
// throws std::out_of_range from at() instead of being skipped.
const std::vector<int>& Session::FocusOrder()
{
    static const std::vector<int> order = [] {
        const std::map<QString, int> commands{{QStringLiteral("Command2"), FocusQuit},
                                              {QStringLiteral("BtnMoins"), FocusSubtract},
                                              {QStringLiteral("Command3"), FocusReset},
                                              {QStringLiteral("Command4"), FocusEquivalences}};
        std::vector<int> o;
        for (const FocusStop& stop : MenuFocusOrder())
            o.push_back(stop.index >= 0 ? stop.index : commands.at(QString::fromLatin1(stop.name)));
        return o;
    }();
    return order;
}

// The model is built from a layout read off form_, and members are initialised in the order of
// their declaration, so form_ has to stay declared ahead of model_. The form takes its separator
// from the system locale while the model takes the one passed in; a mismatch between them shows up
// as differences in the texts. tally may be null, and its uses are guarded for that.
Session::Session(QChar modelSeparator, SoakTally* tally)
    : form_(DecimalSeparator(QLocale::system()))
    , model_(modelSeparator, LayoutOf(form_))
    , tally_(tally)
    , list_(FindControl<MenuList>(&form_, "Label4"))
    , frame_(FindControl<Label>(&form_, "LblMoins"))
    , signature_(FindControl<Label>(&form_, "Label7"))
{
    for (std::size_t i = 0; i < TotalNames.size(); ++i)
        totals_[i] = FindControl<Label>(&form_, TotalNames[i]);
    for (std::size_t i = 0; i < PanelNames.size(); ++i)
        panel_[i] = FindControl<Label>(&form_, PanelNames[i]);
    for (int k = 0; k < 2; ++k) {
        const auto bar = static_cast<std::size_t>(k);
        for (std::size_t n = 0; n < SegmentNames.size(); ++n)
            segments_[3 * bar + n] = FindControl<Label>(&form_, SegmentNames[n], k);
        frames_[bar] = FindControl<Label>(&form_, "cadre", k);
        // The frames' rectangles at the start are the reference for the whole session: CompareBars
        // reports a frame that no longer matches.
        frameRects_[bar] = frames_[bar]->geometry();
    }

    // The children, front first: a later sibling lies above an earlier one. The bar segments move
    // and resize, but always within their frames, which are labels too.
    const QObjectList& children = form_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto* widget = qobject_cast<const QWidget*>(*it);
        if (widget == nullptr)
            continue;
        const QString name = widget->objectName();
        if (name.startsWith(QStringLiteral("pc")))
            continue;
        // The rectangle is copied once and not refreshed, so TargetAt is right only as long as
        // these controls keep their places. That is why the moving segments are left out above; a
        // point on one of them resolves to what lies behind it.
        Place place{widget->geometry(), TargetNamed(name), Place::Always, name};
        if (name == QStringLiteral("Label7"))
            place.shown = Place::WhileSignature;
        else if (name == QStringLiteral("LblMoins"))
            place.shown = Place::WhileArmed;
        places_.push_back(place);
    }

    // Mouse and key events are sent to form_.windowHandle(), which is null until the widget has a
    // native window, so the form has to be shown before the first event.
    ShowAndActivate(form_);
}

Session::~Session() = default;

// Finds the frontmost control at a point by taking the first match, since places_ is stored front
// first. Whether the signature and the red frame count is asked of the model, not of the widgets,
// so the answer can change after each call that changes the model and should not be kept across
// one.
Target Session::TargetAt(QPoint at) const
{
    for (const Place& place : places_) {
        if (place.shown == Place::WhileSignature && !model_.SignatureShown())
            continue;
        if (place.shown == Place::WhileArmed && !model_.SubtractArmed())
            continue;
        if (place.rect.contains(at))
            return place.target;
    }
    return {Target::Background};
}

// geometry() is relative to the parent widget. For a direct child of the form that is the same
// coordinate system as the points given to Click and PointerTo.
QRect Session::RectOf(const char* name, int index) const
{
    return FindControl<QWidget>(&form_, name, index)->geometry();
}

QString Session::Text(const char* name) const
{
    return FindControl<QLabel>(&form_, name)->text();
}

// Plays one event on the real window and on the model, then compares the two. The list returned
// holds what this event alone brought up, including differences found during a visit to the
// equivalents window. Once the program has been ended, further events do nothing and return an
// empty list.
std::vector<Difference> Session::Perform(const UserEvent& event)
{
    differences_.clear();
    if (ended_)
        return differences_;
    if (tally_ != nullptr)
        ++tally_->events;
    switch (event.kind) {
    case UserEvent::Click:
        Click(event.at, event.visit);
        break;
    case UserEvent::Move:
        PointerTo(event.at);
        break;
    case UserEvent::Key:
        Key(event.key, event.shift, event.visit);
        break;
    case UserEvent::CloseMenu:
        // Closing the menu should end the program, which can be seen only from inside a running
        // event loop, so this goes through ExpectQuit and not Drive.
        ExpectQuit([this] { form_.windowHandle()->close(); });
        break;
    case UserEvent::Pause:
        // Pending events run through Drive with no visit, so an equivalents window that opened by
        // itself here would be reported.
        Drive([] { QCoreApplication::processEvents(); }, nullptr);
        break;
    }
    // After a quit there is no menu left to compare; an ending that went wrong has been recorded
    // by ExpectQuit.
    if (!ended_)
        CompareMenu();
    return differences_;
}

void Session::PointerTo(QPoint wanted)
{
    const QPoint at = Reachable(wanted);
    // The desktop drops a movement to where the pointer already is, so the pointer first steps
    // aside by a pixel, onto something that the movement affects in the same way if there is
    // such a neighbour: whether that step is dropped or not then makes no difference.
    const QRect window = form_.rect();
    // Used when none of the four neighbours qualifies: the pixel to the right, or the one to the
    // left if that lies outside. In a window 400 wide, a point at x = 399 steps aside to 398.
    QPoint aside = at + QPoint(1, 0);
    const Target there = TargetAt(at);
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint q = at + step;
        // The point (0, 0) is refused because QTest would move to the middle of the window
        // instead, and the model would be told of a place where the pointer never was.
        if (window.contains(q) && !q.isNull() && SameEffect(TargetAt(q), there)) {
            aside = q;
            break;
        }
    }
    if (!window.contains(aside))
        aside = Reachable(at - QPoint(1, 0));
    QTest::mouseMove(form_.windowHandle(), aside);
    // The model is told of both steps, in the order the window gets them. TargetAt is asked again
    // for the second one because the first may have shown or hidden the signature, and with it
    // changed what lies on top.
    PointerOver(TargetAt(aside));
    QTest::mouseMove(form_.windowHandle(), at);
    PointerOver(TargetAt(at));
    if (tally_ != nullptr)
        ++tally_->moves;
}

// Buttons other than the foods and Quit, and labels, fall to the default: the panel and the
// signature stay as the last movement left them.
void Session::PointerOver(const Target& target)
{
    switch (target.kind) {
    case Target::Food:
        model_.PointerOverFood(target.food);
        break;
    case Target::Quit:
        model_.PointerOverQuit();
        break;
    case Target::Background:
        model_.PointerOverBackground();
        break;
    default:
        break;
    }
}

void Session::Click(QPoint wanted, const std::shared_ptr<const Visit>& visit)
{
    const QPoint at = Reachable(wanted);
    // A pointer goes to a button before it clicks it.
    PointerTo(at);
    // Looked up after the movement and not before it, since moving there can show or hide the
    // signature and so change what the click hits.
    const Target target = TargetAt(at);
    const auto action = [this, at] {
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    };
    if (target.kind == Target::Quit) {
        ExpectQuit(action);
        return;
    }
    // The expected focus has to be in place before Drive runs: if the click opens the equivalents
    // window, the visit compares the menu, focus included, while that window is still open.
    if (FocusOf(target) >= 0)
        focus_ = FocusOf(target); // a button takes the focus when pressed
    Press(target);
    // A non-null visit is what tells Drive that a window should open. A click on Equivalences
    // without one gets an empty Visit, so the window is still expected, and a visit attached to a
    // click that lands elsewhere is dropped.
    Drive(action, target.kind == Target::Equivalences
                      ? (visit ? visit : std::make_shared<const Visit>())
                      : nullptr);
}

void Session::Key(int key, bool shift, const std::shared_ptr<const Visit>& visit)
{
    if (tally_ != nullptr)
        ++tally_->keys;
    const auto action = [this, key, shift] {
        SendKey(form_.windowHandle(), key, shift);
    };
    if (key == Qt::Key_Tab) {
        const std::vector<int>& order = FocusOrder();
        const auto at = std::find(order.begin(), order.end(), focus_) - order.begin();
        const auto count = static_cast<std::ptrdiff_t>(order.size());
        // Going back is written as going forward by count - 1, which keeps the remainder from
        // turning negative. With 5 stops, Shift+Tab from position 0 gives (0 + 4) % 5 = 4, and Tab
        // from position 4 gives (4 + 1) % 5 = 0.
        focus_ = order[static_cast<std::size_t>((at + (shift ? count - 1 : 1)) % count)];
        Drive(action, nullptr);
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Keys act on the button that the session believes to have the focus, not on the one the
        // window reports, so a focus that strayed is seen as a difference rather than followed.
        const Target target = TargetOfFocus(focus_);
        if (target.kind == Target::Quit) {
            ExpectQuit(action);
            return;
        }
        Press(target);
        // As for a click, the target decides and not the event. When Shorten removes an earlier
        // Tab, a Space that carried a visit may land on a food, and a Space without one may land
        // on Equivalences; both still have a defined expectation.
        Drive(action, target.kind == Target::Equivalences
                          ? (visit ? visit : std::make_shared<const Visit>())
                          : nullptr);
        return;
    }
    // Any other key, Escape among them, is expected to do nothing: the model is left alone, and
    // the comparison after the event reports a change.
    Drive(action, nullptr);
}

// Applies a press to the model alone; the caller sends the real input. Quit does not get here
// because Click and Key return before it, and Equivalences needs no change of the model.
void Session::Press(const Target& target)
{
    switch (target.kind) {
    case Target::Food: {
        // Read before ClickFood, which turns subtract mode off and would make a removal look like
        // an addition.
        const bool removal = model_.SubtractArmed();
        model_.ClickFood(target.food);
        if (tally_ != nullptr) {
            ++(removal ? tally_->removals : tally_->additions);
            // ClickFood adds a line for each press and clears the list only when a removal brings
            // the energy to exactly zero. An empty list after a removal therefore means that the
            // meal was emptied by it.
            if (removal && model_.MenuListText().isEmpty())
                ++tally_->emptiedByRemoval;
            CountMeal();
        }
        break;
    }
    case Target::Subtract:
        model_.ClickSubtract();
        break;
    case Target::Reset:
        model_.Reset();
        if (tally_ != nullptr)
            ++tally_->resets;
        break;
    default:
        break;
    }
}

// Runs after each food press, so a meal that stays below zero for three presses counts three
// times. It uses tally_ without a check; the caller has to make sure that it is not null. The
// length of the menu is its number of line ends, as each press adds one line.
void Session::CountMeal()
{
    const std::array<QString, 5> totals = model_.Totals();
    if (std::any_of(totals.begin(), totals.end(),
                    [](const QString& t) { return t.startsWith(QLatin1Char('-')); }))
        ++tally_->negativeMeals;
    tally_->longestMenu =
        std::max(tally_->longestMenu, static_cast<std::size_t>(model_.MenuListText().count('\n')));
}

// Carries out an action and checks whether it opened the equivalents window exactly when a visit
// was given. The visit runs inside the callback, while the window is open; the checks below come
// after OpenAndDrive has returned.
void Session::Drive(const std::function<void()>& action, const std::shared_ptr<const Visit>& visit)
{
    const bool expectingWindow = visit != nullptr;
    const Opened opened = OpenAndDrive(
        action,
        [&](Form2& window) {
            if (visit)
                RunVisit(window, *visit);
            else
                window.close();
        },
        Readiness::ExposedAndActive, GuardMilliseconds);
    if (opened.shown != expectingWindow)
        Differ(QStringLiteral("equivalents window opened"), opened.shown, expectingWindow);
    if (opened.guarded)
        Differ(QStringLiteral("equivalents window"), QStringLiteral("stayed open"),
               QStringLiteral("closed at the end of the visit"));
    if (opened.shown || opened.guarded) {
        for (int i = 0; i < opened.topLevels; ++i)
            Differ(QStringLiteral("equivalents window"),
                   QStringLiteral("still alive after closing"), QStringLiteral("destroyed"));
    }
    // A modal widget left open would keep input from the menu window, and the events that follow
    // would then show differences that are not their own.
    if (QApplication::activeModalWidget() != nullptr)
        Differ(QStringLiteral("modal window"), QApplication::activeModalWidget()->objectName(),
               QStringLiteral("none"));
}

void Session::ExpectQuit(const std::function<void()>& action)
{
    // The program leaves its event loop at once; the guard only ends one that would not.
    if (tally_ != nullptr)
        ++tally_->quits;
    // QCoreApplication::exit and quit have no effect while no event loop is running. The action
    // therefore waits in a zero timer and fires once exec() has started; done directly, its
    // request to leave would be lost.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, action);
    QTimer guard;
    guard.setSingleShot(true);
    // The number 99 only has to differ from 0, the code of a normal end. The guard is a local
    // timer, so it goes away when this method returns and cannot fire in a later loop.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    start.start(0);
    guard.start(GuardMilliseconds);
    const int code = QCoreApplication::exec();
    if (code != 0)
        Differ(QStringLiteral("program"), QStringLiteral("still running"),
               QStringLiteral("ended with code 0"));
    // Set even when the guard had to end the loop: in both cases Perform plays nothing more in
    // this session.
    ended_ = true;
}

// Plays a visit in the open equivalents window, comparing both windows on arrival and after each
// step. No step touches the model, so whatever is done here has to leave the texts, the bars and
// the focus of both windows as they were.
void Session::RunVisit(Form2& window, const Visit& visit)
{
    if (tally_ != nullptr)
        ++tally_->visits;
    QWindow* handle = window.windowHandle();
    const auto compareBoth = [&] {
        CompareEquivalents(window);
        CompareMenu();
    };
    compareBoth();
    // Called before the first step, so it sees the window as it opened.
    if (visit.examine)
        visit.examine(window);
    for (const VisitStep& step : visit.steps) {
        switch (step.kind) {
        case VisitStep::Move:
            QTest::mouseMove(handle, PointInWindow(window, step.at));
            break;
        case VisitStep::Key:
            SendKey(handle, step.key, step.shift);
            break;
        case VisitStep::MenuClick:
            // Input is aimed at the menu while the equivalents window is open. The model is not
            // told of it, so the comparison after the step expects the menu to ignore the click; a
            // food that reacted would show in the list and the totals.
            QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              Reachable(step.menuAt));
            break;
        case VisitStep::MenuMove:
            QTest::mouseMove(form_.windowHandle(), Reachable(step.menuAt));
            break;
        case VisitStep::MenuKey:
            SendKey(form_.windowHandle(), step.key, step.shift);
            break;
        }
        compareBoth();
    }
    switch (visit.closing) {
    case Visit::ByButton: {
        const QPoint centre = FindControl<QWidget>(&window, "BtnQuit")->geometry().center();
        // The pointer comes from the next pixel for the same reason as in PointerTo: a movement to
        // where it already is may be dropped.
        QTest::mouseMove(handle, centre + QPoint(1, 0));
        QTest::mouseMove(handle, centre);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centre);
        break;
    }
    case Visit::BySpace:
        SendKey(handle, Qt::Key_Space, false);
        break;
    case Visit::ByEnter:
        SendKey(handle, Qt::Key_Return, false);
        break;
    case Visit::ByTitleBar:
        handle->close(); // what the title bar's close button asks of the window
        break;
    }
}

void Session::CompareMenu()
{
    Differ(QStringLiteral("menu list (Label4)"), list_->Text(), model_.MenuListText());
    const std::array<QString, 5> totals = model_.Totals();
    for (std::size_t i = 0; i < totals.size(); ++i)
        Differ(QString::fromLatin1(TotalNames[i]), totals_[i]->text(), totals[i]);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also depend on the
    // window around it and could be false for a label that is switched on.
    Differ(QStringLiteral("subtract mode (LblMoins shown)"), !frame_->isHidden(),
           model_.SubtractArmed());
    Differ(QStringLiteral("signature (Label7 shown)"), !signature_->isHidden(),
           model_.SignatureShown());
    const std::array<QString, 3> panel = model_.Panel();
    for (std::size_t i = 0; i < panel.size(); ++i)
        Differ(QString::fromLatin1(PanelNames[i]), panel_[i]->text(), panel[i]);
    // For a window, focusWidget() is the child that has the focus or would get it on activation.
    // It keeps its answer while another window is active, so this check also holds during a visit.
    const QWidget* focused = form_.focusWidget();
    const QWidget* expected = FocusWidgetFor(focus_);
    if (focused != expected)
        Differ(QStringLiteral("keyboard focus"),
               focused != nullptr ? focused->objectName() : QStringLiteral("none"),
               expected->objectName());
    CompareBars();
}

// Checks the bars in two units: lengths in twips against the model within a tolerance, and pixel
// rectangles against each other exactly. The second part catches gaps and overhangs too small for
// the first to tell from rounding.
void Session::CompareBars()
{
    const std::array<SegmentExpectation, 6>& expected = model_.Segments();
    for (std::size_t k = 0; k < frames_.size(); ++k) {
        const Label* frame = frames_[k];
        const QRect f = frame->geometry();
        if (f != frameRects_[k])
            Differ(frame->objectName() + QStringLiteral(" geometry"), RectText(f),
                   RectText(frameRects_[k]));
        int sum = 0;
        bool drawn = false;
        for (std::size_t n = 0; n < SegmentNames.size(); ++n) {
            const Label* segment = segments_[3 * k + n];
            const SegmentExpectation& e = expected[3 * k + n];
            const QString name = segment->objectName();
            const QString caption = segment->text();
            if (caption != e.caption)
                Differ(name + QStringLiteral(" caption"), caption, e.caption);
            if (e.drawn) {
                drawn = true;
                bool whole = false;
                // toInt gives 0 for a text that is not a number, so a broken caption is reported
                // here and adds nothing to the sum.
                const int percent = caption.toInt(&whole);
                if (!whole || percent < 0 || percent > 100)
                    Differ(name + QStringLiteral(" caption"), caption,
                           QStringLiteral("a whole percentage from 0 to 100"));
                sum += percent;
            }
            const double width = segment->WidthTwips();
            if (std::abs(width - e.width) > WidthTolerance)
                Differ(name + QStringLiteral(" width (twips)"), QString::number(width, 'g', 10),
                       QString::number(e.width, 'g', 10));
            const double left = segment->LeftTwips();
            if (std::abs(left - e.left) > LeftTolerance)
                Differ(name + QStringLiteral(" left edge (twips)"), QString::number(left, 'g', 10),
                       QString::number(e.left, 'g', 10));
            const QRect g = segment->geometry();
            // The edges are compared as x + width, the first pixel beyond the rectangle.
            // QRect::right() is one less, for historical reasons in Qt.
            if (g.x() < f.x() || g.x() + g.width() > f.x() + f.width() || g.y() < f.y() ||
                g.y() + g.height() > f.y() + f.height())
                Differ(name + QStringLiteral(" geometry"), RectText(g),
                       QStringLiteral("inside ") + RectText(f));
            // Skipped for a cleared bar: its segments have lost their widths but kept their last
            // left edges, so they need not meet. In a drawn one, a segment at x = 10 and 30 wide
            // requires the next to start at 40.
            if (n > 0 && e.drawn) {
                // Neighbours meet: no gap and no overlap between the segments of a bar.
                const QRect before = segments_[3 * k + n - 1]->geometry();
                if (before.x() + before.width() != g.x())
                    Differ(name + QStringLiteral(" left edge (pixels)"), QString::number(g.x()),
                           QString::number(before.x() + before.width()));
            }
        }
        // Each share is rounded down, so the sum can fall short of 100 but not pass it: three
        // equal parts give 33 + 33 + 33 = 99.
        if (drawn && sum > 100)
            Differ(QStringLiteral("captions of bar %1").arg(k), QString::number(sum),
                   QStringLiteral("at most 100 in all"));
    }
}

void Session::CompareEquivalents(const Form2& window)
{
    const std::array<QString, 11> expected = model_.Equivalents();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto* label = FindControl<QLabel>(&window, EquivalentNames[i]);
        Differ(QStringLiteral("equivalents ") + QString::fromLatin1(EquivalentNames[i]),
               label->text(), expected[i]);
    }
    // The focus has to be on BtnQuit after each step as well as on arrival, so a Tab or Escape
    // sent during the visit must not move it away.
    const QWidget* focused = window.focusWidget();
    if (focused == nullptr || focused->objectName() != QStringLiteral("BtnQuit"))
        Differ(QStringLiteral("equivalents window focus"),
               focused != nullptr ? focused->objectName() : QStringLiteral("none"),
               QStringLiteral("BtnQuit"));
}

// Records a mismatch and ignores a match. The text in `what` also serves as the identity of a
// difference: Shorten looks for the same text in its replays, so it should name the thing compared
// and not carry values that vary from run to run.
void Session::Differ(const QString& what, const QString& shown, const QString& expected)
{
    if (shown != expected)
        differences_.push_back({what, shown, expected});
}

void Session::Differ(const QString& what, bool shown, bool expected)
{
    if (shown != expected)
        differences_.push_back({what, shown ? QStringLiteral("yes") : QStringLiteral("no"),
                                expected ? QStringLiteral("yes") : QStringLiteral("no")});
}

QWidget* Session::FocusWidgetFor(int focus) const
{
    switch (focus) {
    case FocusQuit:
        return FindControl<QWidget>(&form_, "Command2");
    case FocusSubtract:
        return FindControl<QWidget>(&form_, "BtnMoins");
    case FocusReset:
        return FindControl<QWidget>(&form_, "Command3");
    case FocusEquivalences:
        return FindControl<QWidget>(&form_, "Command4");
    default:
        return FindControl<QWidget>(&form_, "Command1", focus);
    }
}

QString Session::Describe(const UserEvent& event) const
{
    // Names what lies at the point with the window as it starts; the signature and the red frame
    // are named too, since what they cover depends on whether they are shown.
    const auto over = [this](QPoint at) {
        // Collects the conditional controls met on the way down, front first, until one that is
        // always shown ends the search. A point in the signature's area with nothing else behind
        // it reads "the background (under Label7 while shown)".
        QString conditional;
        for (const Place& place : places_) {
            if (!place.rect.contains(at))
                continue;
            if (place.shown == Place::Always)
                return place.name + conditional;
            conditional += QStringLiteral(" (under %1 while shown)").arg(place.name);
        }
        return QStringLiteral("the background") + conditional;
    };
    QString text;
    switch (event.kind) {
    case UserEvent::Click:
        text = QStringLiteral("click at %1 on %2").arg(PointText(event.at), over(event.at));
        break;
    case UserEvent::Move:
        text = QStringLiteral("pointer to %1 over %2").arg(PointText(event.at), over(event.at));
        break;
    case UserEvent::Key:
        text = QStringLiteral("key %1").arg(KeyName(event.key, event.shift));
        break;
    case UserEvent::CloseMenu:
        text = QStringLiteral("close the menu window by its title bar");
        break;
    case UserEvent::Pause:
        text = QStringLiteral("pause: pending events and painting are handled");
        break;
    }
    // The text says "if it opens" because the event alone does not settle it: a key acts on
    // whatever has the focus when it is played, which can be another button in a shortened run.
    if (event.visit && (event.kind == UserEvent::Click || event.kind == UserEvent::Key)) {
        QStringList steps;
        for (const VisitStep& step : event.visit->steps) {
            switch (step.kind) {
            case VisitStep::Move:
                steps << QStringLiteral("pointer to %1, %2 of the window")
                             .arg(step.at.x(), 0, 'f', 3)
                             .arg(step.at.y(), 0, 'f', 3);
                break;
            case VisitStep::Key:
                steps << KeyName(step.key, step.shift);
                break;
            case VisitStep::MenuClick:
                steps << QStringLiteral("click on the menu window at %1 on %2")
                             .arg(PointText(step.menuAt), over(step.menuAt));
                break;
            case VisitStep::MenuMove:
                steps << QStringLiteral("pointer over the menu window at %1")
                             .arg(PointText(step.menuAt));
                break;
            case VisitStep::MenuKey:
                steps << QStringLiteral("%1 to the menu window").arg(KeyName(step.key, step.shift));
                break;
            }
        }
        // Indexed by the numeric value of Visit::closing, so the texts have to stay in the order
        // of that enumeration.
        static const std::array<const char*, 4> Closings{
            "RETOUR au MENU", "Space on RETOUR au MENU", "Enter on RETOUR au MENU",
            "the title bar's close button"};
        steps << QStringLiteral("closed by %1")
                     .arg(QString::fromLatin1(Closings[event.visit->closing]));
        text += QStringLiteral(" [if it opens the equivalents window: %1]")
                    .arg(steps.join(QStringLiteral("; ")));
    }
    return text;
}

EventSource::EventSource(std::uint64_t seed)
    : random_(seed)
{
    // Pupils differ: some start a new menu often, some never do.
    constexpr std::array<std::uint64_t, 4> ResetRates{1, 5, 15, 40}; // per thousand events
    // These three draws come first from the generator. Adding, removing or reordering a draw, here
    // or further down, changes all later events of a given seed, and a seed noted from an earlier
    // run then no longer replays it.
    resetRate_ = ResetRates[Below(ResetRates.size())];
    // ... and some take foods away much more than others, in the meal or not.
    constexpr std::array<std::uint64_t, 3> SubtractShares{5, 25, 50}; // percent of food clicks
    subtractShare_ = SubtractShares[Below(SubtractShares.size())];
    constexpr std::array<std::uint64_t, 3> StrayShares{10, 40, 80}; // percent of removals
    strayShare_ = StrayShares[Below(StrayShares.size())];
}

// A number from 0 to bound - 1; bound must not be 0, as the remainder would be undefined. The
// plain remainder gives the same result with any standard library, which
// std::uniform_int_distribution does not promise.
std::uint64_t EventSource::Below(std::uint64_t bound)
{
    return random_() % bound;
}

// The rectangle must not be empty, or Below would be called with 0. A left edge of 100 and a width
// of 30 give x from 100 to 129, and QRect::right() is that same 129, so the edge cases stay inside
// too.
QPoint EventSource::PointIn(const QRect& rect)
{
    int x = rect.left() + static_cast<int>(Below(static_cast<std::uint64_t>(rect.width())));
    int y = rect.top() + static_cast<int>(Below(static_cast<std::uint64_t>(rect.height())));
    // Now and then right on an edge, where rounding to pixels would show.
    if (Below(10) == 0)
        x = Below(2) == 0 ? rect.left() : rect.right();
    if (Below(10) == 0)
        y = Below(2) == 0 ? rect.top() : rect.bottom();
    return {x, y};
}

// Picks a point in the area of such a target, not a promise of what will be hit: Label7 or
// LblMoins may be hidden at the time, and the point then belongs to what lies behind.
// Session::TargetAt settles that when the event is played.
QPoint EventSource::PointOver(const Session& session, Target::Kind kind)
{
    const QRect window(QPoint(0, 0), session.Size());
    switch (kind) {
    case Target::Food:
        return PointIn(session.RectOf("Command1", static_cast<int>(Below(MealModel::FoodCount))));
    case Target::Label: {
        static constexpr std::array<const char*, 14> Labels{
            "Label1",  "Label2", "Label3",   "Label4",  "Label5", "Label6", "Label7",
            "LblKCal", "LblKJ",  "LblMoins", "Label19", "cadre",  "LblGlu", "Label8"};
        const char* name = Labels[Below(Labels.size())];
        // "cadre" is a pair of controls and needs an index, 0 or 1; the other names stand alone
        // and take -1. The string_view makes this a comparison of characters, where two const
        // char* would compare addresses.
        return PointIn(session.RectOf(
            name, name == std::string_view("cadre") ? static_cast<int>(Below(2)) : -1));
    }
    case Target::Background:
        // Draws points until one misses all the controls shown at present. The limit keeps a
        // crowded window from looping forever; after 100 misses a fixed point is returned,
        // whatever lies there.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QPoint p = PointIn(window);
            if (session.TargetAt(p).kind == Target::Background)
                return p;
        }
        return {1, 0};
    default:
        break;
    }
    return PointIn(window);
}

// Draws 0 to 4 steps and a way of closing. Of ten steps, four on average move the pointer, two
// press a key, two click on the menu behind, one moves over it and one sends it a key.
std::shared_ptr<const Visit> EventSource::DrawVisit(const Session& session)
{
    auto visit = std::make_shared<Visit>();
    const QRect window(QPoint(0, 0), session.Size());
    const auto steps = Below(5);
    for (std::uint64_t i = 0; i < steps; ++i) {
        VisitStep step;
        const auto roll = Below(10);
        if (roll < 4) {
            step.kind = VisitStep::Move;
            step.at = QPointF(static_cast<double>(Below(1000)) / 1000.0,
                              static_cast<double>(Below(1000)) / 1000.0);
        } else if (roll < 6) {
            step.kind = VisitStep::Key;
            static constexpr std::array<int, 3> Keys{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape};
            step.key = Keys[Below(Keys.size())];
            // The second draw is made for Tab only, since && stops at Escape.
            step.shift = step.key == Qt::Key_Tab && Below(2) == 0;
        } else if (roll < 8) {
            step.kind = VisitStep::MenuClick;
            // Aims at buttons whose reaction could not be missed: half the clicks go to a food, a
            // quarter each to Quit and Reset.
            step.menuAt = Below(2) == 0
                              ? PointOver(session, Target::Food)
                              : PointIn(session.RectOf(Below(2) == 0 ? "Command2" : "Command3"));
        } else if (roll < 9) {
            step.kind = VisitStep::MenuMove;
            step.menuAt = PointIn(window);
        } else {
            step.kind = VisitStep::MenuKey;
            static constexpr std::array<int, 3> Keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab};
            step.key = Keys[Below(Keys.size())];
        }
        visit->steps.push_back(step);
    }
    // The cast relies on the enumeration having the values 0 to 3, one for each way of closing
    // that RunVisit handles.
    visit->closing = static_cast<Visit::Closing>(Below(4));
    return visit;
}

// Chooses the next event from the state of the session that will play it: the armed mode, the list
// and the focus all steer the draw. Each event should be performed on that session before the next
// is asked for, or added_ and the choices below no longer fit the meal.
UserEvent EventSource::Next(const Session& session)
{
    UserEvent event;
    const MealModel& model = session.Model();
    // added_ is this object's own record of foods to take back. A reset or a removal down to zero
    // empties the meal without telling it, so it catches up here.
    if (model.MenuListText().isEmpty())
        added_.clear();
    if (Below(1000) < resetRate_) {
        event.kind = UserEvent::Click;
        event.at = PointIn(session.RectOf("Command3"));
        return event;
    }
    // Leaving the program is rare: a session lasts hundreds or thousands of events.
    if (Below(2000) == 0) {
        event.kind = Below(2) == 0 ? UserEvent::CloseMenu : UserEvent::Click;
        // CloseMenu makes no use of the point; it matters for the click alone.
        event.at = PointIn(session.RectOf("Command2"));
        return event;
    }
    // Out of a thousand: 300 food clicks, some of them turned into arming subtract mode; 80 clicks
    // on BtnMoins; 20 visits; 30 clicks on labels or background; 300 movements; 260 keys; 10
    // pauses.
    const auto roll = Below(1000);
    // Arms subtract mode in place of a food click, so that the next food click becomes a removal.
    // With a share of 25, a quarter of the food clicks on an unarmed, non-empty meal go this way;
    // when the test fails, the next branch makes the ordinary click.
    if (roll < 300 && !model.SubtractArmed() && !model.MenuListText().isEmpty() &&
        Below(100) < subtractShare_) {
        event.kind = UserEvent::Click;
        event.at = PointIn(session.RectOf("BtnMoins"));
    } else if (roll < 300) {
        event.kind = UserEvent::Click;
        auto food = static_cast<int>(Below(MealModel::FoodCount));
        // Removals of a food of the meal take it back towards empty; the others, of any food, in
        // the meal or not, can take it below zero.
        if (model.SubtractArmed() && !added_.empty() && Below(100) >= strayShare_) {
            // Takes out one occurrence, so a food added twice can be taken back twice. With
            // strayShare_ at 40, about 60 removals in 100 come through here. The others remove the
            // food drawn above and leave added_ as it is, even if it contains that food.
            const auto which = static_cast<std::ptrdiff_t>(Below(added_.size()));
            food = added_[static_cast<std::size_t>(which)];
            added_.erase(added_.begin() + which);
        } else if (!model.SubtractArmed()) {
            added_.push_back(food);
        }
        event.at = PointIn(session.RectOf("Command1", food));
    } else if (roll < 380) {
        event.kind = UserEvent::Click;
        event.at = PointIn(session.RectOf("BtnMoins"));
    } else if (roll < 400) {
        event.kind = UserEvent::Click;
        event.at = PointIn(session.RectOf("Command4"));
        event.visit = DrawVisit(session);
    } else if (roll < 430) {
        event.kind = UserEvent::Click;
        event.at = PointOver(session, Below(2) == 0 ? Target::Label : Target::Background);
    } else if (roll < 730) {
        event.kind = UserEvent::Move;
        const auto where = Below(20);
        if (where < 8) {
            event.at = PointOver(session, Target::Food);
        } else if (where < 12) {
            static constexpr std::array<const char*, 4> Buttons{"Command2", "Command3", "Command4",
                                                                "BtnMoins"};
            event.at = PointIn(session.RectOf(Buttons[Below(Buttons.size())]));
        } else if (where < 16) {
            event.at = PointOver(session, Target::Label);
        } else if (where < 19) {
            event.at = PointOver(session, Target::Background);
        } else {
            // The strip that the red frame covers while subtract mode is armed.
            const QRect frame = session.RectOf("LblMoins");
            const QRect button = session.RectOf("BtnMoins");
            event.at = PointIn(frame);
            // Looks for a point of the frame that is not on the button inside it, and keeps the
            // last one drawn if 20 further tries find none.
            for (int attempt = 0; attempt < 20 && button.contains(event.at); ++attempt)
                event.at = PointIn(frame);
        }
    } else if (roll < 990) {
        event.kind = UserEvent::Key;
        const auto which = Below(100);
        if (which < 40) {
            event.key = Qt::Key_Tab;
        } else if (which < 52) {
            event.key = Qt::Key_Tab;
            event.shift = true;
        } else if (which < 72) {
            event.key = Qt::Key_Space;
        } else if (which < 90) {
            event.key = Qt::Key_Return;
        } else if (which < 95) {
            event.key = Qt::Key_Enter;
        } else {
            event.key = Qt::Key_Escape;
        }
        const bool activates =
            event.key == Qt::Key_Space || event.key == Qt::Key_Return || event.key == Qt::Key_Enter;
        // Activating the quit button ends the program: now and then, not every time the focus
        // happens to be there.
        if (activates && session.Focus() == Session::FocusQuit && Below(8) != 0) {
            event.key = Qt::Key_Tab;
            event.shift = false;
        } else if (activates && session.Focus() == Session::FocusEquivalences) {
            event.visit = DrawVisit(session);
        } else if (activates && session.Focus() < MealModel::FoodCount && !model.SubtractArmed()) {
            added_.push_back(session.Focus());
        }
    } else {
        event.kind = UserEvent::Pause;
    }
    return event;
}

// Looks for a shorter run of events that still ends in the difference named `what`, by leaving out
// pieces and replaying the rest. Gives nullopt if even the full run does not show that difference
// again. The budget limits the replays, not the first check, which is made in any case.
std::optional<std::vector<UserEvent>> Shorten(const std::vector<UserEvent>& events,
                                              const QString& what, QChar modelSeparator,
                                              int replayBudget)
{
    int replays = 0;
    const auto stillDiffers = [&](const std::vector<UserEvent>& candidate) {
        ++replays;
        // A new session for each attempt, so that nothing carries over from the one before.
        Session session(modelSeparator);
        for (const UserEvent& event : candidate) {
            const std::vector<Difference> differences = session.Perform(event);
            // The first event with any difference decides. If `what` is not among its differences,
            // the candidate is rejected, which keeps the search from drifting to another mismatch.
            if (!differences.empty())
                return std::any_of(differences.begin(), differences.end(),
                                   [&](const Difference& d) { return d.what == what; });
            if (session.Ended())
                return false;
        }
        return false;
    };

    if (!stillDiffers(events))
        return std::nullopt;
    // Removes runs of events, halving their length whenever none can go.
    std::vector<UserEvent> current = events;
    std::size_t parts = 2;
    while (current.size() >= 2 && replays < replayBudget) {
        // Rounded up, so that `parts` pieces cover the whole run: 10 events in 4 parts give pieces
        // of 3, starting at 0, 3, 6 and 9, the last cut short to a single event.
        const std::size_t chunk = (current.size() + parts - 1) / parts;
        bool shortened = false;
        for (std::size_t start = 0; start < current.size() && replays < replayBudget;
             start += chunk) {
            std::vector<UserEvent> candidate(current.begin(),
                                             current.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             current.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(start + chunk, current.size())),
                             current.end());
            if (stillDiffers(candidate)) {
                current = std::move(candidate);
                // One piece is gone, so one part fewer keeps the pieces about the same size: 7
                // events left in 3 parts are again pieces of 3. The scan then starts afresh,
                // because `start` was a position in the old run.
                parts = std::max<std::size_t>(parts - 1, 2);
                shortened = true;
                break;
            }
        }
        if (!shortened) {
            // With as many parts as events the pieces are single events. If none of them could go,
            // a finer division does not exist and the search is over.
            if (parts >= current.size())
                break;
            parts = std::min(parts * 2, current.size());
        }
    }
    // Even when the budget runs out this run is known to show the difference: current is replaced
    // only by a candidate that passed the replay.
    return current;
}
