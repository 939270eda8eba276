// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

#include "core/meal.h"
#include "meal_actions.h"

class Button;
class Label;
struct DurationTexts;

// The equivalents window: the meal's energy turned into sleep, walking, cycling, team sport and
// floors of stairs. It is made and loaded afresh for every showing and keeps nothing.
class Form2 : public QDialog {
    Q_OBJECT

public:
    // The texts of the menu window's two energy totals, and the decimal separator they are
    // written with. The window is loaded from them before it is first shown. With a meal, it
    // offers to print, save, copy and replace that meal; replaced, the window shows the new
    // meal's equivalents. It is drawn at scale, the menu window's, or as
    // large as its screen's work area lets it.
    Form2(const QString& kcalText, const QString& kjText, QChar separator,
          const MealAccess& meal = {}, double scale = 1.0);

    // Shows a new window modally over the whole program; it is gone once it has been closed, by
    // its button or by its title bar. Returns then, or at once where the system cannot wait.
    static void Open(const QString& kcalText, const QString& kjText, QChar separator,
                     const MealAccess& meal = {}, double scale = 1.0);

    double Scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load(const QString& kcalText, const QString& kjText);
    void BtnQuit_Click();

    void ShowDuration(Label* hours, Label* minutes, const DurationTexts& texts);

    const QChar separator_;
    double scale_ = 1.0;
    Button* BtnQuit = nullptr;
    Label* LblKCal = nullptr;
    Label* LblKJ = nullptr;
    Label* Hdormir = nullptr;
    Label* Mdormir = nullptr;
    Label* Hmarche = nullptr;
    Label* Mmarche = nullptr;
    Label* Hvelo = nullptr;
    Label* Mvelo = nullptr;
    Label* Hequipe = nullptr;
    Label* Mequipe = nullptr;
    Label* monter = nullptr;
};
