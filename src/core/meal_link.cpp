// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_link.h"

#include "aliments.h"

#include <QByteArray>
#include <QLatin1StringView>

namespace {

constexpr QLatin1StringView Mark("repas=1.");
constexpr char SubtractBit = char(0x80);
// A meal file is refused past 100,000 lines; no longer meal travels in a link.
constexpr qsizetype MostPresses = 100'000;
constexpr auto Encoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

namespace MealLink {

QString Fragment(const FoodPresses& presses)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(presses.size()));
    for (const FoodPress& press : presses)
        bytes.append(static_cast<char>(press.food | (press.subtract ? SubtractBit : 0)));
    return Mark + QString::fromLatin1(bytes.toBase64(Encoding));
}

std::optional<FoodPresses> Presses(QString fragment)
{
    if (fragment.startsWith(QLatin1Char('#')))
        fragment.remove(0, 1);
    if (!fragment.startsWith(Mark))
        return std::nullopt;
    const QString text = fragment.sliced(Mark.size());
    if (text.size() > (MostPresses * 4 + 2) / 3)
        return std::nullopt;
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            return std::nullopt;
    const QByteArray encoded = text.toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Only the text Fragment writes is a meal: a length no byte count gives, or bits left over
    // in the last character, mean a damaged link rather than another spelling of the same meal.
    if (!decoded || decoded.decoded.toBase64(Encoding) != encoded)
        return std::nullopt;
    FoodPresses presses;
    presses.reserve(static_cast<std::size_t>(decoded.decoded.size()));
    for (const char byte : decoded.decoded) {
        const int food = static_cast<unsigned char>(byte) & 0x7F;
        if (food >= Aliments::FoodCount)
            return std::nullopt;
        presses.push_back({.food = food, .subtract = (byte & SubtractBit) != 0});
    }
    return presses;
}

QString Address(const QString& pageAddress, const FoodPresses& presses)
{
    const qsizetype hash = pageAddress.indexOf(QLatin1Char('#'));
    return (hash < 0 ? pageAddress : pageAddress.first(hash)) + QLatin1Char('#') +
           Fragment(presses);
}

FoodPresses PressesOf(const std::vector<MealRow>& rows)
{
    FoodPresses presses;
    for (const MealRow& row : rows)
        for (int food = 0; food < Aliments::FoodCount; ++food)
            if (Aliments::At(food).Nom == row.food) {
                presses.push_back({.food = food, .subtract = row.subtracted});
                break;
            }
    return presses;
}

} // namespace MealLink
