// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_model.h"

#include "core/aliments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// A nutrient value of the catalogue in hundredths. Every value there has at most two decimals;
// one with more would make the model's portions inexact, so it stops the run instead.
std::int64_t Hundredths(float value)
{
    const auto hundredths =
        static_cast<std::int64_t>(std::lround(static_cast<double>(value) * 100));
    if (static_cast<float>(static_cast<double>(hundredths) / 100.0) != value)
        throw std::logic_error("a catalogue value has more than two decimals");
    return hundredths;
}

std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

QString WholeText(std::int64_t value)
{
    return QString::number(value);
}

// The whole hours and minutes of a minute count; a negative count splits as its magnitude, both
// parts negative.
std::array<QString, 2> Duration(std::int64_t minutes)
{
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    const std::int64_t sign = minutes < 0 ? -1 : 1;
    return {WholeText(sign * (magnitude / 60)), WholeText(sign * (magnitude % 60))};
}

} // namespace

FoodFacts FactsOf(int index)
{
    const Aliment& food = Aliments::At(index);
    // A portion holds Portion / 100 of the values per 100 g, or Portion / 10 for a drink, whose
    // portion is in centilitres and values per 100 ml. In ten-thousandths: Portion × hundredths,
    // ten times that for a drink.
    const std::int64_t scale = food.Liquide != 0 ? 10 : 1;
    const std::int64_t portion = food.Portion;
    FoodFacts facts;
    facts.name = food.Nom;
    facts.kcalPer100 = food.KCal;
    facts.energy = portion * food.KCal * 100 * scale;
    facts.lipids = portion * Hundredths(food.Lip) * scale;
    facts.proteins = portion * Hundredths(food.Prot) * scale;
    facts.carbohydrates = portion * Hundredths(food.Glu) * scale;
    return facts;
}

QString FixedText(Fixed value, QChar separator)
{
    if (value == 0)
        return QStringLiteral("0");
    const Fixed magnitude = value < 0 ? -value : value;
    const std::string whole = std::to_string(magnitude / FixedOne);
    std::string fraction = std::to_string(FixedOne + magnitude % FixedOne).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const std::size_t significant = magnitude >= FixedOne
                                        ? whole.size() + fraction.size()
                                        : fraction.size() - fraction.find_first_not_of('0');
    if (significant > 15)
        return QStringLiteral("(beyond 15 significant digits)");
    QString text = QString::fromStdString((value < 0 ? "-" : "") + whole);
    if (!fraction.empty())
        text += separator + QString::fromStdString(fraction);
    return text;
}

std::int64_t KiloJouleHundredths(Fixed kcal)
{
    // kcal / 10^4 × 418 / 100 kJ = kcal × 418 millionths of a kJ.
    const std::int64_t millionths = kcal * 418;
    const std::int64_t magnitude = (millionths < 0 ? -millionths : millionths) + 5000;
    return (millionths < 0 ? -1 : 1) * (magnitude / 10000);
}

QString HundredthsText(std::int64_t hundredths, QChar separator)
{
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    const std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
    return QString::fromStdString((hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100)) +
           separator + QString::fromStdString(fraction);
}

std::array<QString, 9> EquivalentValues(std::int64_t kiloJouleHundredths)
{
    // An activity spends `kiloJoules` every `minutes`; the energy E = hundredths / 100 keeps it
    // going floor(E × minutes / kiloJoules) minutes.
    struct Rate {
        std::int64_t minutes;
        std::int64_t kiloJoules;
    };
    constexpr std::array<Rate, 4> Rates{{{60, 200}, {10, 80}, {10, 500}, {60, 3000}}};
    std::array<QString, 9> values;
    for (std::size_t i = 0; i < Rates.size(); ++i) {
        const std::array<QString, 2> duration =
            Duration(FloorDiv(kiloJouleHundredths * Rates[i].minutes, 100 * Rates[i].kiloJoules));
        values[2 * i] = duration[0];
        values[2 * i + 1] = duration[1];
    }
    values[8] = WholeText(FloorDiv(kiloJouleHundredths, 100 * 15)); // 15 kJ a floor
    return values;
}

MealModel::MealModel(QChar separator, const BarLayout& layout)
    : separator_(separator)
    , layout_(layout)
{
    for (int i = 0; i < FoodCount; ++i)
        foods_[static_cast<std::size_t>(i)] = FactsOf(i);
    for (std::size_t k = 0; k < 2; ++k) {
        for (std::size_t n = 0; n < 3; ++n) {
            SegmentExpectation& segment = segments_[3 * k + n];
            segment.left = layout.lefts[k][n];
            segment.width = layout.initialWidths[k];
        }
    }
}

void MealModel::ClickFood(int index)
{
    const FoodFacts& food = foods_.at(static_cast<std::size_t>(index));
    shownFood_ = index; // in both modes
    const Fixed sign = armed_ ? -1 : 1;
    list_ += (armed_ ? QStringLiteral("MOINS: ") : QString()) + food.name + QLatin1Char('\n');
    kcal_ += sign * food.energy;
    lipids_ += sign * food.lipids;
    proteins_ += sign * food.proteins;
    carbohydrates_ += sign * food.carbohydrates;
    const bool removal = armed_;
    armed_ = false;
    if (removal && kcal_ == 0) {
        EmptyMeal();
        return;
    }
    plainZeros_ = false;
    DrawBars();
}

void MealModel::ClickSubtract()
{
    if (!list_.isEmpty())
        armed_ = !armed_;
}

void MealModel::Reset()
{
    armed_ = false;
    EmptyMeal();
}

void MealModel::PointerOverFood(int index)
{
    shownFood_ = index;
    signature_ = false;
}

void MealModel::PointerOverBackground()
{
    shownFood_.reset();
    signature_ = false;
}

void MealModel::PointerOverQuit()
{
    signature_ = true;
}

std::array<QString, 5> MealModel::Totals() const
{
    const QString kj =
        plainZeros_ ? QStringLiteral("0") : HundredthsText(KiloJouleHundredths(kcal_), separator_);
    return {FixedText(kcal_, separator_), kj, FixedText(lipids_, separator_),
            FixedText(proteins_, separator_), FixedText(carbohydrates_, separator_)};
}

std::array<QString, 3> MealModel::Panel() const
{
    if (!shownFood_)
        return {};
    const FoodFacts& food = foods_.at(static_cast<std::size_t>(*shownFood_));
    // The portion energy keeps a point whatever the locale, and a space where a minus would go.
    return {food.name,
            QLatin1Char(' ') + FixedText(food.energy, QLatin1Char('.')) +
                QStringLiteral(" kcal pour la portion. (") + QString::number(food.kcalPer100) +
                QStringLiteral(" kcal/100g)"),
            HundredthsText(KiloJouleHundredths(food.energy), separator_) +
                QStringLiteral(" kjoules")};
}

std::int64_t MealModel::KiloJoules() const
{
    return plainZeros_ ? 0 : KiloJouleHundredths(kcal_);
}

std::array<QString, 11> MealModel::Equivalents() const
{
    const std::array<QString, 5> fields = Totals();
    const std::array<QString, 9> values = EquivalentValues(KiloJoules());
    std::array<QString, 11> texts;
    texts[0] = fields[0];
    texts[1] = fields[1];
    std::copy(values.begin(), values.end(), texts.begin() + 2);
    return texts;
}

void MealModel::EmptyMeal()
{
    list_.clear();
    kcal_ = lipids_ = proteins_ = carbohydrates_ = 0;
    plainZeros_ = true;
    ClearBars();
}

void MealModel::ClearBars()
{
    // Widths and captions go; the segments stay where they were last put.
    for (SegmentExpectation& segment : segments_) {
        segment.width = 0.0;
        segment.caption = QStringLiteral("0");
        segment.drawn = false;
    }
}

void MealModel::DrawBars()
{
    // A total below zero is drawn as nothing.
    const Fixed l = std::max<Fixed>(lipids_, 0);
    const Fixed p = std::max<Fixed>(proteins_, 0);
    const Fixed g = std::max<Fixed>(carbohydrates_, 0);
    if (l + p + g <= 0) {
        ClearBars();
        return;
    }
    // By mass, then by energy at 38 kJ a gram of lipids and 17 of proteins or carbohydrates.
    const std::array<std::array<Fixed, 3>, 2> bars{{{l, p, g}, {38 * l, 17 * p, 17 * g}}};
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const std::array<Fixed, 3>& parts = bars[k];
        const Fixed sum = parts[0] + parts[1] + parts[2];
        const long double length = layout_.frameWidths[k] - 50.0; // 30 twips in, 20 before the end
        long double left = layout_.lefts[k][0];
        for (std::size_t n = 0; n < parts.size(); ++n) {
            SegmentExpectation& segment = segments_[3 * k + n];
            const long double width = static_cast<long double>(parts[n]) * length / sum;
            segment.left = static_cast<double>(left);
            segment.width = static_cast<double>(width);
            left += width;
            const Fixed percent = parts[n] * 100 / sum;
            segment.caption = QString::number(percent);
            segment.drawn = true;
        }
    }
}
