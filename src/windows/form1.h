// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QWidget>

#include "core/aliments.h"
#include "core/food_press.h"
#include "core/meal.h"
#include "core/split_bars.h"
#include "core/tally.h"

#include <array>

class Button;
struct MealAccess;
class Label;
class MenuList;
class WindowZoom;

// The menu window. The meal lives in its controls: the menu list, the five total fields and the
// visibility of the red frame that marks subtract mode. Every handler reads them, computes, and
// writes them back.
class Form1 : public QWidget {
    Q_OBJECT

public:
    static constexpr int FoodCount = Aliments::FoodCount; // one button for each

    // separator: the decimal separator of the user's locale, for the totals.
    explicit Form1(QChar separator, QWidget* parent = nullptr);

    // The meal as the controls show it now, dated today, for a sheet or a table.
    Meal ReadMeal() const;

    // Replaces the meal by the one these presses compose: a reset, then each press as the same
    // clicks would make it ("SOUSTRAIRE", then the food), through the click handlers themselves.
    void Replay(const FoodPresses& presses);

    // Opens the meal file at path, as "Ouvrir un repas…" does once a file is chosen: a file that
    // is no meal file gets a French message and leaves the meal as it was.
    void OpenMealFile(const QString& path);

    // The scale the window's layout is drawn at (WindowZoom).
    double Scale() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override; // the bare background only
    void closeEvent(QCloseEvent* event) override;
    // A meal file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Form_Load();
    void Form_MouseMove();
    void Command1_Click(int index);
    void Command1_MouseMove(int index);
    void Command2_Click();
    void Command2_MouseMove();
    void Command3_Click();
    void Command4_Click();
    void BtnMoins_Click();

    void ShowFoodInfo(int index, double energy);
    void ClearFoodInfo();
    void UpdateSplitBars(const Grams& grams);
    void ClearSplitBars();
    // Where each bar's frame stands, which its segments are drawn in.
    std::array<BarFrame, 2> BarFrames() const;

    // The meal as the windows' menus reach it.
    MealAccess Access();

    void SetTabOrder();
    TotalTexts Totals() const;
    void SetTotals(const TotalTexts& totals);

    const QChar separator_;
    WindowZoom* zoom_ = nullptr;
    std::array<Button*, FoodCount> Command1{};
    Button* Command2 = nullptr;
    Button* Command3 = nullptr;
    Button* Command4 = nullptr;
    Button* BtnMoins = nullptr;
    MenuList* Label4 = nullptr;
    Label* Label7 = nullptr;
    Label* LblMoins = nullptr;
    Label* LblKCal = nullptr;
    Label* LblKJ = nullptr;
    Label* LblLip = nullptr;
    Label* LblProt = nullptr;
    Label* LblGlu = nullptr;
    std::array<Label*, 3> infoLines_{}; // Label1 to Label3
    std::array<Label*, 2> pcLip{};
    std::array<Label*, 2> pcProt{};
    std::array<Label*, 2> pcGlu{};
    std::array<Label*, 2> cadre{};
};
