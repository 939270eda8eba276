// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the menu window and the equivalents window should show, worked out by the test on its
// own: every quantity is a whole number of ten-thousandths, so sums, differences and roundings
// are exact and owe nothing to the program's floating-point arithmetic or its number texts.

// A quantity in ten-thousandths of its unit (kcal or grams): 253.98 kcal is 2539800.
using Fixed = std::int64_t;
inline constexpr Fixed FixedOne = 10000;

// One portion of a catalogue entry, converted from the entry's fields by the model itself.
struct FoodFacts {
    QString name;
    int kcalPer100 = 0;
    Fixed energy = 0; // kcal
    Fixed lipids = 0; // g
    Fixed proteins = 0;
    Fixed carbohydrates = 0;
};

// Entry `index` of the catalogue, which must have been filled (a menu window does that).
FoodFacts FactsOf(int index);

// The short decimal form: no trailing zeros, no trailing separator, "-" before negatives, "0"
// for zero. Gives an impossible text for values beyond 15 significant digits, which no run is
// long enough to reach, so that such a case shows as a difference instead of a wrong guess.
QString FixedText(Fixed value, QChar separator);

// value × 4.18 in hundredths, rounded half away from zero.
std::int64_t KiloJouleHundredths(Fixed kcal);

// Exactly two decimals, at least one digit before the separator; no sign on zero.
QString HundredthsText(std::int64_t hundredths, QChar separator);

// The nine value fields of the equivalents window for a kJ total in hundredths, in the order
// Hdormir, Mdormir, Hmarche, Mmarche, Hvelo, Mvelo, Hequipe, Mequipe, monter.
std::array<QString, 9> EquivalentValues(std::int64_t kiloJouleHundredths);

// What one bar segment should be. Lengths are in twips; the caption is the exact share, floored.
struct SegmentExpectation {
    double left = 0.0;
    double width = 0.0;
    QString caption;
    bool drawn = false; // part of a bar drawn from a meal, whose captions add up to at most 100
};

// Where the bars start and how wide their frames are, as the layout puts them, for bar 0 and 1.
struct BarLayout {
    std::array<std::array<double, 3>, 2> lefts{}; // lipids, proteins, carbohydrates
    std::array<double, 2> frameWidths{};
    std::array<double, 2> initialWidths{};
};

class MealModel {
public:
    static constexpr int FoodCount = 45;

    MealModel(QChar separator, const BarLayout& layout);

    // What the user does.
    void ClickFood(int index);
    void ClickSubtract();
    void Reset();
    void PointerOverFood(int index);
    void PointerOverBackground();
    void PointerOverQuit();

    // What the windows should show.
    const QString& MenuListText() const { return list_; }
    std::array<QString, 5> Totals() const; // kcal, kJ, lipids, proteins, carbohydrates
    bool SubtractArmed() const { return armed_; }
    std::array<QString, 3> Panel() const;
    bool SignatureShown() const { return signature_; }
    std::array<QString, 11> Equivalents() const; // LblKCal, LblKJ, then the nine values
    // pcLip(0), pcProt(0), pcGlu(0), pcLip(1), pcProt(1), pcGlu(1).
    const std::array<SegmentExpectation, 6>& Segments() const { return segments_; }

private:
    void EmptyMeal();
    void ClearBars();
    void DrawBars();
    std::int64_t KiloJoules() const; // hundredths; 0 while the field reads "0"

    QChar separator_;
    BarLayout layout_;
    std::array<FoodFacts, FoodCount> foods_;
    QString list_;
    Fixed kcal_ = 0;
    Fixed lipids_ = 0;
    Fixed proteins_ = 0;
    Fixed carbohydrates_ = 0;
    bool plainZeros_ = true; // the fields read "0": a new or emptied meal, not a computed total
    bool armed_ = false;
    std::optional<int> shownFood_;
    bool signature_ = false;
    std::array<SegmentExpectation, 6> segments_;
};
