// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal_model.h"
#include "windows/form1.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class Form2;
class Label;
class MenuList;

// A user's session with the program, one event at a time, through the real windows: every event
// goes to a window as the desktop would deliver it, and after every event the windows are read
// and compared with the model.

// What the user does while the equivalents window is open.
struct VisitStep {
    enum Kind : std::uint8_t {
        Move,      // the pointer over the equivalents window; `at` in fractions of its size
        Key,       // a key in the equivalents window
        MenuClick, // a click on the menu window, which must take no input meanwhile
        MenuMove,
        MenuKey,
    };
    Kind kind = Move;
    QPointF at;    // Move: fractions of the window's size
    QPoint menuAt; // MenuClick, MenuMove: in the menu window
    int key = 0;   // a Qt::Key
    bool shift = false;
};

struct Visit {
    enum Closing : std::uint8_t { ByButton, BySpace, ByEnter, ByTitleBar };
    std::vector<VisitStep> steps;
    Closing closing = ByButton;
    // Reads the open window once it has been compared; for tests that look closer.
    std::function<void(const Form2&)> examine;
};

struct UserEvent {
    enum Kind : std::uint8_t {
        Click,     // `at`, in the menu window
        Move,      // the pointer to `at`
        Key,       // `key` to the menu window's focus
        CloseMenu, // the menu window's own close button
        Pause,     // the user stops for a moment: pending events, painting included, are handled
    };
    Kind kind = Move;
    QPoint at;
    int key = 0; // a Qt::Key
    bool shift = false;
    // What happens in the equivalents window, if this event opens it.
    std::shared_ptr<const Visit> visit;
};

struct Difference {
    QString what;
    QString shown;
    QString expected;
};

// What a point of the menu window is over.
struct Target {
    enum Kind : std::uint8_t { Food, Quit, Reset, Equivalences, Subtract, Label, Background };
    Kind kind = Background;
    int food = -1;
};

// Tallies of what a soak did, for its closing line.
struct SoakTally {
    std::int64_t events = 0;
    std::int64_t additions = 0;
    std::int64_t removals = 0;
    std::int64_t emptiedByRemoval = 0;
    std::int64_t resets = 0;
    std::int64_t visits = 0;
    std::int64_t quits = 0;
    std::int64_t keys = 0;
    std::int64_t moves = 0;
    std::int64_t negativeMeals = 0; // food clicks after which some total is below zero
    std::size_t longestMenu = 0;    // lines
};

// Where the menu window's bars stand, for a model of its meal.
BarLayout LayoutOf(const QWidget& form);

// One run of the program: a fresh, shown and active menu window, and the model of its meal.
class Session {
public:
    explicit Session(QChar modelSeparator, SoakTally* tally = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Performs the event and returns every way in which the windows then differ from the model.
    std::vector<Difference> Perform(const UserEvent& event);

    bool Ended() const { return ended_; } // the program has quit
    int Focus() const { return focus_; }  // see FocusOrder
    const MealModel& Model() const { return model_; }
    QSize Size() const { return form_.size(); }
    Target TargetAt(QPoint at) const;
    QRect RectOf(const char* name, int index = -1) const;
    QString Text(const char* name) const; // of a label of the menu window
    QString Describe(const UserEvent& event) const;

    // The keyboard order of the menu window's buttons: food indices, then these.
    static constexpr int FocusQuit = 45;
    static constexpr int FocusSubtract = 46;
    static constexpr int FocusReset = 47;
    static constexpr int FocusEquivalences = 48;
    static const std::vector<int>& FocusOrder();

private:
    struct Place {
        QRect rect;
        Target target;
        enum Shown : std::uint8_t { Always, WhileSignature, WhileArmed } shown = Always;
        QString name;
    };

    void PointerTo(QPoint at);
    void PointerOver(const Target& target);
    void Click(QPoint at, const std::shared_ptr<const Visit>& visit);
    void Key(int key, bool shift, const std::shared_ptr<const Visit>& visit);
    void Press(const Target& target); // a click or the keyboard's activation of a button
    // Runs one event. An equivalents window it opens comes up in the modal loop, where only
    // timers reach it: it is then visited, or closed when no visit was expected.
    void Drive(const std::function<void()>& action, const std::shared_ptr<const Visit>& visit);
    void ExpectQuit(const std::function<void()>& action);
    void RunVisit(Form2& window, const Visit& visit);
    void CompareMenu();
    void CompareBars();
    void CompareEquivalents(const Form2& window);
    void Differ(const QString& what, const QString& shown, const QString& expected);
    void Differ(const QString& what, bool shown, bool expected);
    QWidget* FocusWidgetFor(int focus) const;
    void CountMeal();

    Form1 form_;
    MealModel model_;
    SoakTally* tally_;
    std::vector<Place> places_; // front to back
    MenuList* list_;
    std::array<Label*, 5> totals_{};
    std::array<Label*, 3> panel_{};
    std::array<Label*, 6> segments_{};
    std::array<Label*, 2> frames_{};
    std::array<QRect, 2> frameRects_{};
    Label* frame_;     // LblMoins
    Label* signature_; // Label7
    int focus_ = FocusQuit;
    bool ended_ = false;
    std::vector<Difference> differences_;
};

// Draws random events for a session in its present state.
class EventSource {
public:
    explicit EventSource(std::uint64_t seed);
    UserEvent Next(const Session& session);
    std::uint64_t Below(std::uint64_t bound); // 0 to bound - 1

private:
    QPoint PointIn(const QRect& rect);
    QPoint PointOver(const Session& session, Target::Kind kind);
    std::shared_ptr<const Visit> DrawVisit(const Session& session);

    std::mt19937_64 random_;
    std::uint64_t resetRate_;     // per thousand events
    std::uint64_t subtractShare_; // percent of food clicks that "SOUSTRAIRE" comes before
    std::uint64_t strayShare_;    // percent of removals that take any food
    std::vector<int> added_;      // the meal as far as this source knows, for removals of its foods
};

// The shortest sequence found, by removing ever smaller runs of events, that still shows a
// difference in `what` on a fresh window; nothing if the whole sequence no longer does. Gives up
// shrinking further after `replayBudget` replays and returns the best found by then.
std::optional<std::vector<UserEvent>> Shorten(const std::vector<UserEvent>& events,
                                              const QString& what, QChar modelSeparator,
                                              int replayBudget);
