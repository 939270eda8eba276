// SPDX-License-Identifier: GPL-3.0-or-later
#include "aliments.h"

#include <stdexcept>
#include <string>

namespace {

// Holds the food catalogue in two forms: constant rows with UTF-8 names, and a table of Aliment
// entries that callers read by index. Fill copies the rows into the table, and At hands out
// references into it; both reach it through Table, so they share one static array. A row's
// position is the food's index, so moving a row renumbers foods. Until Fill has run, At gives
// blank entries instead of failing, so the load must come first.
struct Row {
    const char* nom; // UTF-8
    std::int16_t portion;
    bool liquide;
    std::int16_t kcal;
    float prot;
    float lip;
    float glu;
};

// Figures of the Société Scientifique d'Hygiène Alimentaire for a fast-food menu. Grouped as the
// buttons are: burgers, chicken, fish, salads, sauces, fries, pastries, sundaes and milk shakes,
// drinks. Milk shakes are counted per 100 g, not as drinks.
constexpr std::array<Row, Aliments::FoodCount> Rows{{
    {"hamburger", 102, false, 249, 12.1F, 9.4F, 29.0F},
    {"Cheeseburger", 115, false, 258, 13.7F, 11.0F, 25.8F},
    {"Double cheeseburger", 158, false, 254, 14.9F, 13.0F, 19.4F},
    {"Double étage", 209, false, 246, 12.3F, 12.4F, 21.2F},
    {"Carré", 180, false, 246, 14.9F, 12.0F, 19.5F},
    {"Carré fromage", 210, false, 263, 15.5F, 14.6F, 17.4F},
    {"Lardonnet", 183, false, 309, 17.2F, 19.1F, 17.2F},
    {"Poulardin", 168, false, 269, 11.8F, 12.8F, 26.7F},
    {"Bouchées poulet (x6)", 149, false, 236, 16.6F, 12.0F, 15.5F},
    {"Bouchées poulet (x9)", 223, false, 236, 16.6F, 12.0F, 15.5F},
    {"Bouchées poulet (x20)", 496, false, 236, 16.6F, 12.0F, 15.5F},
    {"Poisson pané", 139, false, 298, 9.6F, 17.7F, 25.2F},
    {"Salade du jardin", 152, false, 36, 2.4F, 2.5F, 1.1F},
    {"Salade du chef", 213, false, 76, 8.5F, 4.3F, 1.0F},
    {"Salade aux crevettes", 230, false, 36, 2.7F, 1.0F, 4.0F},
    {"Salade au poulet", 220, false, 61, 9.4F, 2.3F, 0.7F},
    {"Sauce barbecue", 30, false, 140, 1.3F, 1.7F, 30.0F},
    {"Sauce chinoise", 30, false, 168, 0.7F, 1.0F, 39.0F},
    {"Sauce curry", 30, false, 152, 0.7F, 0.3F, 36.7F},
    {"Sauce moutarde", 30, false, 219, 2.0F, 11.0F, 28.0F},
    {"Sauce cocktail", 50, false, 207, 1.6F, 19.2F, 7.0F},
    {"Sauce fines herbes", 50, false, 195, 1.4F, 18.6F, 5.6F},
    {"Sauce fromage bleu", 50, false, 251, 3.0F, 24.0F, 5.8F},
    {"Sauce vinaigrette", 50, false, 480, 3.4F, 50.0F, 4.2F},
    {"Sauce vinaigrette légère", 50, false, 243, 0.2F, 25.0F, 4.2F},
    {"Frite petite", 68, false, 326, 3.8F, 18.5F, 36.0F},
    {"Frite moyenne", 110, false, 326, 3.8F, 18.5F, 36.0F},
    {"Frite grande", 136, false, 326, 3.8F, 18.5F, 36.0F},
    {"Chausson aux pommes", 85, false, 276, 1.9F, 15.1F, 33.3F},
    {"Cookies au chocolat", 50, false, 515, 6.4F, 25.0F, 66.0F},
    {"Sundae Caramel", 140, false, 185, 3.8F, 5.1F, 31.1F},
    {"Sundae chocolat", 140, false, 187, 4.0F, 6.5F, 28.1F},
    {"Sundae fraise", 140, false, 166, 3.2F, 3.8F, 29.9F},
    {"Milk shake chocolat", 273, false, 118, 3.7F, 3.4F, 18.1F},
    {"Milk shake fraise", 273, false, 113, 3.6F, 3.4F, 17.1F},
    {"Milk shake vanille", 273, false, 116, 3.5F, 3.3F, 18.1F},
    {"Chocolat chaud", 20, true, 67, 0.9F, 2.4F, 10.5F},
    {"Coca Cola petit", 25, true, 41, 0.0F, 0.0F, 10.3F},
    {"Coca Cola moyen", 40, true, 41, 0.0F, 0.0F, 10.3F},
    {"Coca Cola grand", 50, true, 41, 0.0F, 0.0F, 10.3F},
    {"Coca Cola light petit", 25, true, 1, 0.0F, 0.0F, 0.01F},
    {"Jus d'orange petit", 20, true, 40, 0.0F, 0.0F, 10.1F},
    {"Jus d'orange grand", 33, true, 40, 0.0F, 0.0F, 10.1F},
    {"Lait", 20, true, 47, 3.4F, 1.5F, 5.0F},
    {"Bière", 30, true, 47, 0.0F, 0.0F, 3.7F},
}};

} // namespace

// The array is a local static, built on first use, so its QString members do not depend on the
// order in which other static objects are initialised. Every entry starts with an empty name and
// zero figures.
std::array<Aliment, Aliments::Capacity>& Aliments::Table()
{
    static std::array<Aliment, Capacity> entries;
    return entries;
}

// Overwrites the entries in place, so references already taken from At stay valid, and a second
// call writes the same values again. Entries 45 to 50 are not touched.
void Aliments::Fill()
{
    auto& entries = Table();
    for (int i = 0; i < FoodCount; ++i) {
        const Row& row = Rows[static_cast<std::size_t>(i)];
        // The values are matched to Aliment's members by position, so they must follow its
        // declaration order. The flag becomes -1 for true: "Lait" gets Liquide -1, "hamburger"
        // gets 0.
        entries[static_cast<std::size_t>(i)] =
            Aliment{QString::fromUtf8(row.nom),
                    row.portion,
                    static_cast<std::int16_t>(row.liquide ? -1 : 0),
                    row.kcal,
                    row.prot,
                    row.lip,
                    row.glu};
    }
}

const Aliment& Aliments::At(int i)
{
    // The test is made on the signed int, before the cast below would turn -1 into a huge index.
    // Indices 45 to 50 pass and give blank entries; 51 throws. The 50 in the message is Capacity -
    // 1 written out, so the two change together.
    if (i < 0 || i >= Capacity)
        throw std::out_of_range("Aliments: index " + std::to_string(i) + " outside 0 to 50");
    return Table()[static_cast<std::size_t>(i)];
}
