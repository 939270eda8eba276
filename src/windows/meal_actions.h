// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meal.h"
#include "meal_opening.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class HelpWindow;
class QAction;
class QWidget;
namespace Platform {
enum class DocumentUse;
}

// The menu window's meal as a window's menu reaches it: read when an action needs it, and
// replaced by the meal of a file.
struct MealAccess {
    MealReader read;
    MealReplayer replay;
};

// What a window offers to keep its meal: print it, save it as a PDF, open and save it as a meal
// file, copy it as a table or as a link (where the page a link opens is known) and show that
// link as a QR code, and the help and about windows. A right-click anywhere on the window,
// over its controls too, opens them as a menu, and so do the Menu key and Shift+F10, at the
// control with the keyboard; Ctrl+P, Ctrl+S, Ctrl+O, Ctrl+Shift+S, Ctrl+C and F1 can reach them
// while the window is active.
// Nothing here waits for a dialog: each one reports when it closes.
class MealActions : public QObject {
    Q_OBJECT

public:
    // The equivalents window has the menu alone: while it is open, the keys do nothing.
    enum class Keys { Shortcuts, MenuOnly };

    // The actions live as long as window. The window's own entries, if any, close the menu (its
    // size: WindowZoom::MenuActions).
    static void Attach(QWidget& window, MealAccess meal, Keys keys = Keys::Shortcuts,
                       QList<QAction*> windowActions = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MealActions(QWidget& window, MealAccess meal, Keys keys, QList<QAction*> windowActions);

    QAction* Action(const QString& text, const QKeySequence& shortcut, void (MealActions::*run)());
    void ShowMenu(const QPoint& where);
    // Where the browser takes the meal's PDF, hands it over and says so; failure is the French
    // message, with %1 for the reason, shown when the browser did not take it.
    bool HandToBrowser(Platform::DocumentUse use, const Meal& meal, const QString& failure);
    void Print();
    void Save();
    void OpenMeal();
    void SaveMeal();
    void Copy();
    QString Link() const; // the page's address with the meal
    void CopyLink();
    void ShowCode();
    void Help();
    void About();
    void Fail(const QString& message);

    QWidget& window_;
    const MealAccess meal_;
    const Keys keys_;
    QAction* print_;
    QAction* save_;
    QAction* openMeal_;
    QAction* saveMeal_;
    QAction* copy_;
    QAction* copyLink_;
    QAction* showCode_;
    QAction* help_;
    QAction* about_;
    const QList<QAction*> windowActions_;
    QPointer<HelpWindow> helpWindow_; // one at a time: asked for again, it comes to the front
};
