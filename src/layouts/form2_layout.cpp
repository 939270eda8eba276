// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2_layout.h"

#include <array>

namespace {

using namespace ControlFlag;
using enum ControlKind;
using enum FontChoice;
using namespace LayoutColour;

// Shared by the two total boxes, LblKCal and LblKJ, which differ in unit but not in meaning.
constexpr const char* EnergyTooltip = "Total énergétique";

// A table of one row, so that this window offers the same span interface as the menu window. The
// button ends at 5655 + 390 = 6045, which leaves 90 twips below it in the client height of 6135.
constexpr std::array<ControlRow, 1> ButtonTable{{
    {"BtnQuit", -1, Button, 1965, 5655, 3270, 390, LightOrange, "RETOUR au MENU", Window, nullptr,
     0},
}};

// The sentences keep runs of spaces where the white value boxes lie over them.
constexpr std::array<ControlRow, 26> LabelTable{{
    {"Label15", -1, Label, 1665, 5175, 3795, 360, Transparent, "Un adolescent: 10000 à 12000 KJ",
     Sans12, nullptr, AutoSize | WordWrap | LeftToBuilder},
    {"Label14", -1, Label, 1665, 4860, 3735, 300, Transparent, "Une femme allaitant: 11000 KJ",
     Sans12, nullptr, AutoSize | WordWrap | LeftToBuilder},
    {"Label13", -1, Label, 1665, 4560, 3450, 300, Transparent, "Une femme enceinte: 9600 KJ",
     Sans12, nullptr, AutoSize | WordWrap | LeftToBuilder},
    {"Label9", -1, Label, 1665, 4245, 2370, 300, Transparent, "Une femme: 9000 KJ", Sans12, nullptr,
     AutoSize | WordWrap | LeftToBuilder},
    {"Label8", -1, Label, 840, 3915, 5790, 345, Transparent,
     "Rappel du besoin énergétique journalier moyen pour:", Sans12, nullptr,
     AutoSize | WordWrap | LeftToBuilder},
    {"Label3", -1, Label, 870, 3480, 5565, 195, Transparent,
     "Chiffres d'après Sciences de la Vie et de la Terre - 3e - programme 1999 - Bréal", Window,
     nullptr, AutoSize | LeftToBuilder},
    {"Mequipe", -1, Label, 4635, 2565, 495, 300, White, "", Window, nullptr, Border},
    {"Mvelo", -1, Label, 3765, 2130, 495, 300, White, "", Window, nullptr, Border},
    {"Mmarche", -1, Label, 4680, 1710, 495, 300, White, "", Window, nullptr, Border},
    {"Mdormir", -1, Label, 3930, 1305, 495, 300, White, "", Window, nullptr, Border},
    {"Hdormir", -1, Label, 3225, 1305, 495, 300, White, "", Window, nullptr, Border},
    {"Label10", -1, Label, 90, 75, 2895, 990, Transparent,
     "Dépense énergétique moyenne pour quelques activités correspondant à ", Sans12, nullptr,
     AutoSize | WordWrap | LeftToBuilder},
    {"monter", -1, Label, 2445, 3000, 780, 285, White, "", Window, nullptr, Border},
    {"Hequipe", -1, Label, 3900, 2565, 495, 285, White, "", Window, nullptr, Border},
    {"Hvelo", -1, Label, 3030, 2130, 495, 285, White, "", Window, nullptr, Border},
    {"Hmarche", -1, Label, 3930, 1710, 495, 285, White, "", Window, nullptr, Border},
    {"Label7", -1, Label, 1425, 2175, 3195, 240, Transparent,
     "OU vélo pendant              h              min", Sans975, nullptr, AutoSize | LeftToBuilder},
    {"Label6", -1, Label, 1425, 2595, 4095, 240, Transparent,
     "OU sport d'équipe pendant              h              min", Sans975, nullptr,
     AutoSize | LeftToBuilder},
    {"Label5", -1, Label, 1425, 3015, 3855, 240, Transparent,
     "OU monter                    étages par un escalier", Sans975, nullptr,
     AutoSize | LeftToBuilder},
    {"Label2", -1, Label, 1425, 1755, 4095, 240, Transparent,
     "OU  marche à pied pendant             h              min", Sans975, nullptr,
     AutoSize | LeftToBuilder},
    {"LblKCal", -1, Label, 3015, 645, 1395, 285, White, "0", Fixedsys9, EnergyTooltip,
     Border | Centred | WordWrap},
    {"LblKJ", -1, Label, 5025, 660, 1395, 285, White, "0", Fixedsys9, EnergyTooltip,
     Border | Centred | WordWrap},
    {"Label11", -1, Label, 4470, 705, 330, 195, Transparent, "KCal", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label12", -1, Label, 6555, 720, 180, 195, Transparent, "KJ", Window, nullptr,
     AutoSize | LeftToBuilder},
    {"Label4", -1, Label, 1815, 1350, 2985, 240, Transparent,
     "dormir pendant             h              min", Sans975, nullptr, AutoSize | LeftToBuilder},
    {"Label1", -1, Label, 900, 1200, 5475, 2265, LightOrange, "", Window, nullptr,
     Border | LeftToBuilder},
}};

} // namespace

// The span looks into a constant table with static storage: it can be kept for the whole run, and
// its rows cannot be changed through it.
std::span<const ControlRow> Form2Layout::Buttons()
{
    return ButtonTable;
}

// The order of the rows matters here: the white boxes come before the sentences they cover, and
// the panel Label1 comes last, behind them all. A box and its sentence are placed separately, so
// they have to move together. Hvelo, for instance, covers 3030 to 3525 within Label7, which runs
// from 1425 to 4620; a change of that sentence's font or spaces would shift its words under the
// box. The rows also keep clear of the separator at 3825: Label3 ends at 3675 and Label8 starts at
// 3915.
std::span<const ControlRow> Form2Layout::Labels()
{
    // Names such as Label1, LblKCal and LblKJ also occur in the menu window's table with other
    // places, so a lookup by name must be given the table of the right window.
    return LabelTable;
}
