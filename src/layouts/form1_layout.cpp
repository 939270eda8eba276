// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_layout.h"

#include "core/aliments.h"

#include <array>

namespace {

using namespace ControlFlag;
using enum ControlKind;
using enum FontChoice;
using namespace LayoutColour;

// Read these words from the right: red is the low byte and blue the high one. 0x00C0FFFF is thus
// red FF, green FF, blue C0. The label table reuses the three for lipids, proteins and
// carbohydrates, so that a legend square and the matching segments of both bars keep one colour.
constexpr std::uint32_t LightYellow = 0x00C0FFFF;
constexpr std::uint32_t Salmon = 0x008080FF;
constexpr std::uint32_t LightBlue = 0x00FF8080;

constexpr const char* FoodTooltip = "Cliquer pour ajouter cet aliment à la liste";

// Each family of the menu has its own colour; the sauces also their own size and font.
struct FoodFamily {
    int last; // index of the family's last food
    std::uint32_t colour;
    int width;
    int height;
    FontChoice font;
};

// Must stay in ascending order of last, with at least one food in each family, because MakeButtons
// walks it once alongside the foods. A family starts just after the previous one ends: chicken
// covers foods 7 to 10 and fish food 11 alone.
constexpr std::array<FoodFamily, 9> Families{{
    {6, 0x00C0C0FF, 1400, 735, Sans975},   // burgers: light pink
    {10, LightYellow, 1400, 735, Sans975}, // chicken
    {11, 0x0080FFFF, 1400, 735, Sans975},  // fish: yellow
    {15, 0x0000C000, 1400, 735, Sans975},  // salads: green
    {24, 0x00C0FFC0, 1400, 500, Window},   // sauces: light green
    {27, 0x0000FFFF, 1400, 600, Sans975},  // fries: bright yellow
    {29, 0x000080FF, 1400, 735, Sans975},  // pastries: orange
    {35, LightOrange, 1400, 735, Sans975}, // sundaes and milk shakes
    {44, 0x00FFC0FF, 1400, 735, Sans975},  // drinks: light magenta
}};

struct Place {
    int left;
    int top;
};

// Indexed by food number, not by position on screen: food 11 stands above food 7, and food 36
// below food 37. Sizes come from Families, so a wider or taller family needs its places moved too.
// Burgers 0 and 1 leave 10 twips between them: 45 + 1400 = 1445, and the next starts at 1455.
constexpr std::array<Place, Aliments::FoodCount> FoodPlaces{{
    {45, 45},     {1455, 45},   {45, 795},    {1455, 795},  {2940, 45},   {4350, 45},
    {2940, 795},  {45, 1635},   {1455, 1635}, {45, 2385},   {1455, 2385}, {4350, 795},
    {2940, 1635}, {4350, 1635}, {2940, 2385}, {4350, 2385}, {6255, 1365}, {7695, 1365},
    {9150, 1365}, {6255, 1890}, {7695, 1890}, {9150, 1890}, {6255, 2415}, {7695, 2415},
    {9150, 2415}, {45, 3195},   {1470, 3195}, {2880, 3195}, {4305, 3900}, {4305, 4665},
    {60, 3900},   {1485, 3900}, {2895, 3900}, {60, 4665},   {1485, 4665}, {2895, 4665},
    {60, 6255},   {60, 5475},   {1485, 5475}, {2910, 5475}, {4335, 5475}, {1485, 6255},
    {2910, 6255}, {4350, 6255}, {5775, 6255},
}};

// Index -1 marks controls outside any array. BtnMoins sits inside the hidden red LblMoins of the
// label table, which extends 90 to 120 twips beyond it on each side; move or resize the two
// together.
constexpr std::array<ControlRow, 4> OtherButtons{{
    {"Command2", -1, Button, 255, 7800, 3030, 525, PalePeach, "Quitter Tavelo", Sans12,
     "Retourner à une nourriture saine", 0},
    {"Command3", -1, Button, 255, 7230, 3030, 525, PalePeach, "Remise à zéro", Sans12,
     "Nouveau menu", 0},
    {"Command4", -1, Button, 3705, 7920, 2130, 420, PalePeach, "Equivalences", Sans12, nullptr, 0},
    {"BtnMoins", -1, Button, 4935, 3330, 1875, 375, 0x00C0C0C0, "SOUSTRAIRE", Sans975Bold,
     "Cliquer ici puis sur la touche de l'aliment à enlever de la liste", 0},
}};

// Joins each food's place to its family's look, then appends the other buttons. The foods come
// first, so a food's number is also its row in the table.
constexpr auto MakeButtons()
{
    std::array<ControlRow, FoodPlaces.size() + OtherButtons.size()> buttons{};
    std::size_t family = 0;
    for (std::size_t i = 0; i < FoodPlaces.size(); ++i) {
        // One step is enough, since no family is empty. Food 10 is still chicken; at 11, 11 > 10
        // moves on to fish, and at 12, 12 > 11 moves on to salads. A 46th food without a wider
        // last family would push family to 9, past the end of Families, and the constant
        // evaluation would not compile.
        if (static_cast<int>(i) > Families[family].last)
            ++family;
        const FoodFamily& f = Families[family];
        // No caption of their own: each takes its food's name when the window loads.
        buttons[i] = {"Command1",
                      static_cast<int>(i),
                      Button,
                      FoodPlaces[i].left,
                      FoodPlaces[i].top,
                      f.width,
                      f.height,
                      f.colour,
                      "",
                      f.font,
                      FoodTooltip,
                      0};
    }
    // With 45 foods these fill rows 45 to 48, in the order of OtherButtons.
    for (std::size_t i = 0; i < OtherButtons.size(); ++i)
        buttons[FoodPlaces.size() + i] = OtherButtons[i];
    return buttons;
}

// Built at compile time with static storage, so the span that Buttons returns stays valid for the
// whole run.
constexpr auto ButtonTable = MakeButtons();

constexpr const char* InfoTooltip = "Information pour un aliment";

// Earlier rows lie in front, so the panels Label5 and Label19 must come after the values and bars
// they carry, or they would cover them. In pcLip, pcProt, pcGlu and cadre, index 0 belongs to the
// bar in grams and index 1 to the one in KJ. Label4 is a MenuList among the labels, so the kind
// has to be read from each row. Keep the array size equal to the number of rows: a larger one
// would add zeroed rows, whose null name LayoutRow would pass to strcmp.
constexpr std::array<ControlRow, 33> LabelTable{{
    {"Label18", -1, Label, 10550, 7485, 375, 195, Transparent, "En g.", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label17", -1, Label, 10550, 8130, 420, 195, Transparent, "En KJ", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label16", -1, Label, 10550, 7845, 375, 195, Transparent, "En g.", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"pcLip", 1, Label, 6270, 8130, 15, 195, LightYellow, "", Window, "Conseillé: 30 %", Centred},
    {"pcProt", 1, Label, 7725, 8130, 15, 195, Salmon, "", Window, "Conseillé: 15 %", Centred},
    {"pcGlu", 1, Label, 9120, 8130, 15, 195, LightBlue, "", Window, "Conseillé: 55 %", Centred},
    {"Label15", -1, Label, 9375, 7215, 135, 195, LightBlue, "", Window, nullptr,
     Centred | LeftToBuilder},
    {"Label14", -1, Label, 7890, 7215, 135, 195, Salmon, "", Window, nullptr,
     Centred | LeftToBuilder},
    {"Label13", -1, Label, 6510, 7215, 135, 195, LightYellow, "", Window, nullptr,
     Centred | LeftToBuilder},
    {"pcGlu", 0, Label, 9135, 7860, 15, 195, LightBlue, "", Window, "Conseillé: 57 %", Centred},
    {"pcProt", 0, Label, 7740, 7860, 15, 195, Salmon, "", Window, "Conseillé: 29 %", Centred},
    {"pcLip", 0, Label, 6270, 7860, 15, 195, LightYellow, "", Window, "Conseillé: 14 %", Centred},
    {"cadre", 0, Label, 6240, 7830, 4275, 255, Transparent, "", Window, nullptr, Border},
    {"Label7", -1, Label, 6165, 4230, 585, 195, Transparent, "zelvane", Window, nullptr,
     AutoSize | Hidden},
    {"Label12", -1, Label, 5415, 7635, 180, 195, Transparent, "KJ", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label11", -1, Label, 5340, 7320, 330, 195, Transparent, "KCal", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label10", -1, Label, 9525, 7245, 810, 195, Transparent, "GLUCIDES", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label9", -1, Label, 8055, 7245, 825, 195, Transparent, "PROTIDES", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label8", -1, Label, 6675, 7245, 615, 195, Transparent, "LIPIDES", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"LblGlu", -1, Label, 9150, 7440, 1365, 345, White, "0", Fixedsys9, "1g. de glucide <=> 17 KJ",
     Border | Centred | WordWrap},
    {"LblProt", -1, Label, 7695, 7440, 1365, 345, White, "0", Fixedsys9, "1g. de protide <=> 17 KJ",
     Border | Centred | WordWrap},
    {"LblLip", -1, Label, 6240, 7440, 1365, 345, White, "0", Fixedsys9, "1g. de lipide <=> 38 KJ",
     Border | Centred | WordWrap},
    {"LblKJ", -1, Label, 3885, 7575, 1395, 285, White, "0", Fixedsys9, "Total énergétique",
     Border | Centred | WordWrap},
    {"LblKCal", -1, Label, 3885, 7260, 1395, 285, White, "0", Fixedsys9, "Total énergétique",
     Border | Centred | WordWrap},
    {"Label5", -1, Label, 3525, 7140, 2460, 1275, LightOrange, "", Window, nullptr,
     Border | LeftToBuilder},
    {"LblMoins", -1, Label, 4830, 3225, 2100, 570, 0x000000FF, "", Window, nullptr, Hidden},
    {"Label4", -1, MenuList, 7260, 3180, 3705, 3870, White, "", Window, "Menu", Border | WordWrap},
    {"Label6", -1, Label, 5820, 4860, 1350, 1320, Transparent,
     "Etude réalisée par le laboratoire de la Société Scientifique d'Hygiène Alimentaire", Window,
     nullptr, Centred | AutoSize | WordWrap | LeftToBuilder},
    {"Label3", -1, Label, 5925, 780, 4995, 360, Transparent, "", Sans12, InfoTooltip, Border},
    {"Label2", -1, Label, 5925, 420, 4995, 360, Transparent, "", Sans12, InfoTooltip, Border},
    {"Label1", -1, Label, 5925, 60, 4995, 360, Transparent, "", Sans12, InfoTooltip, Border},
    {"cadre", 1, Label, 6240, 8100, 4275, 255, Transparent, "", Window, nullptr, Border},
    {"Label19", -1, Label, 6150, 7140, 4875, 1275, LightOrange, "", Window, nullptr,
     Border | LeftToBuilder},
}};

} // namespace

std::span<const ControlRow> Form1Layout::Buttons()
{
    return ButtonTable;
}

std::span<const ControlRow> Form1Layout::Labels()
{
    return LabelTable;
}
