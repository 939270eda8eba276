// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// How long the meal's energy keeps a few activities going, and how many floors of stairs it
// climbs. Every figure is cut down to a whole number.

// An activity spends `second` kJ every `first` minutes. The pair is kept as the chart of rates
// gives it, rather than folded into one rate a minute: the product is taken before the quotient.
struct Activity {
    double first;
    double second;
};

namespace Activities {
inline constexpr Activity Sleep{60.0, 200.0};      // 200 kJ an hour
inline constexpr Activity Walking{10.0, 80.0};     // 80 kJ every 10 minutes
inline constexpr Activity Cycling{10.0, 500.0};    // 500 kJ every 10 minutes
inline constexpr Activity TeamSport{60.0, 3000.0}; // 3000 kJ an hour
} // namespace Activities

inline constexpr double KiloJoulesPerFloor = 15.0;

// floor((energy * first) / second): whole minutes, negative for a negative energy.
double MinuteCount(double energy, const Activity& activity);

// floor(energy / 15).
double FloorCount(double energy);

struct HoursMinutes {
    double hours; // no upper bound
    int minutes;  // -59 to 59, with the sign of the count
};

// Whole hours and the minutes left over. A negative count splits as its magnitude does, with
// both parts negative, so that hours * 60 + minutes gives the count back: -126 is -2 h -6 min.
HoursMinutes SplitMinutes(double minuteCount);

struct DurationTexts {
    QString hours;
    QString minutes;
};

// The two fields of an activity's line for a minute count: whole numbers, "-" before negative
// ones, no grouping and no separator.
DurationTexts DurationText(double minuteCount, QChar separator);

QString FloorsText(double energy, QChar separator);

// What the equivalents window shows for the menu window's two energy texts, field by field.
struct EquivalentFields {
    QString kcal;
    QString kj;
    DurationTexts sleep;
    DurationTexts walking;
    DurationTexts cycling;
    DurationTexts teamSport;
    QString floors;
};

// The equivalents window's fields, which the meal sheet prints too. Every figure comes from the
// kJ text, at its two decimals, as the window shows it.
EquivalentFields EquivalentsFor(const QString& kcalText, const QString& kjText, QChar separator);
