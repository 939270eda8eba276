// SPDX-License-Identifier: GPL-3.0-or-later
#include "equivalents.h"

#include "number_text.h"

#include <cmath>

// Turns an energy in kJ into whole minutes of activity and whole floors, then into text.
// EquivalentsFor reads the kJ text once; each activity then passes through MinuteCount,
// SplitMinutes and DurationText, while the floors need only FloorCount. For 1000 kJ, walking gives
// floor(1000 * 10 / 80) = 125 minutes, split into 2 h 5 min.
double MinuteCount(double energy, const Activity& activity)
{
    return std::floor((energy * activity.first) / activity.second);
}

// Rounds towards minus infinity, so -20 kJ gives -2 floors, not -1.
double FloorCount(double energy)
{
    return std::floor(energy / KiloJoulesPerFloor);
}

HoursMinutes SplitMinutes(double minuteCount)
{
    const double magnitude = std::abs(minuteCount);
    const double hours = std::floor(magnitude / 60.0);
    // The remainder of a whole double is exact, so this agrees with 32-bit integer arithmetic
    // wherever that applies, and stays defined for counts beyond its range.
    const int minutes = static_cast<int>(std::fmod(magnitude, 60.0));
    // Negating zero hours would give -0.0, so zero is returned as it is: -45 splits into 0 h -45
    // min.
    if (minuteCount < 0.0)
        return {hours == 0.0 ? 0.0 : -hours, -minutes};
    return {hours, minutes};
}

DurationTexts DurationText(double minuteCount, QChar separator)
{
    const HoursMinutes split = SplitMinutes(minuteCount);
    return {NumberText(split.hours, separator), QString::number(split.minutes)};
}

QString FloorsText(double energy, QChar separator)
{
    return NumberText(FloorCount(energy), separator);
}

EquivalentFields EquivalentsFor(const QString& kcalText, const QString& kjText, QChar separator)
{
    const double energy = TextNumber(kjText, separator);
    const auto duration = [&](const Activity& activity) {
        return DurationText(MinuteCount(energy, activity), separator);
    };
    return {kcalText,
            kjText,
            duration(Activities::Sleep),
            duration(Activities::Walking),
            duration(Activities::Cycling),
            duration(Activities::TeamSport),
            FloorsText(energy, separator)};
}
