// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include "controls/button.h"
#include "controls/device_lines.h"
#include "controls/form_builder.h"
#include "controls/label.h"
#include "controls/twips.h"
#include "controls/window_style.h"
#include "core/equivalents.h"
#include "layouts/form2_layout.h"
#include "meal_actions.h"
#include "platform/platform.h"
#include "window_zoom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <memory>

Form2::Form2(const QString& kcalText, const QString& kjText, QChar separator,
             const MealAccess& meal, double scale)
    // No parent: a dialog with one becomes transient for it and loses its own taskbar entry.
    // An ordinary window type keeps the minimise and maximise buttons a dialog frame lacks.
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , separator_(separator)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Equivalence DEPENSE"));
    setWindowModality(Qt::ApplicationModal);
    // Closing this window returns to the menu; only the menu window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    StyleWindow(*this, Form2Layout::Background);
    BuildControls(this, Form2Layout::Labels(), Form2Layout::Buttons());
    scale_ = WindowZoom::ScaleBeside(
        *this, QSize(Form2Layout::ClientWidth, Form2Layout::ClientHeight), scale);
    if (scale_ != 1.0)
        ScaleControls(this, scale_);
    resize(TwipsToPixels(Form2Layout::ClientWidth, scale_),
           TwipsToPixels(Form2Layout::ClientHeight, scale_));
    // Over the window that opens it while that one is zoomed or full screen, where the window
    // manager would put it in a corner of it.
    if (const QWidget* opener = QApplication::activeWindow())
        if (const auto* zoom =
                opener->findChild<WindowZoom*>(QString(), Qt::FindDirectChildrenOnly))
            zoom->CentreOver(*this);

    BtnQuit = FindControl<Button>(this, "BtnQuit");
    LblKCal = FindControl<Label>(this, "LblKCal");
    LblKJ = FindControl<Label>(this, "LblKJ");
    Hdormir = FindControl<Label>(this, "Hdormir");
    Mdormir = FindControl<Label>(this, "Mdormir");
    Hmarche = FindControl<Label>(this, "Hmarche");
    Mmarche = FindControl<Label>(this, "Mmarche");
    Hvelo = FindControl<Label>(this, "Hvelo");
    Mvelo = FindControl<Label>(this, "Mvelo");
    Hequipe = FindControl<Label>(this, "Hequipe");
    Mequipe = FindControl<Label>(this, "Mequipe");
    monter = FindControl<Label>(this, "monter");

    connect(BtnQuit, &Button::clicked, this, &Form2::BtnQuit_Click);

    Form_Load(kcalText, kjText);
    if (meal.read) {
        const MealReplayer replayHere = [this, meal](const FoodPresses& presses) {
            meal.replay(presses);
            const Meal replayed = meal.read();
            Form_Load(replayed.totals.kcal, replayed.totals.kj);
        };
        MealActions::Attach(*this, {meal.read, replayHere}, MealActions::Keys::MenuOnly);
    }
    BtnQuit->setFocus();
}

void Form2::Open(const QString& kcalText, const QString& kjText, QChar separator,
                 const MealAccess& meal, double scale)
{
    Platform::ShowModal(std::make_unique<Form2>(kcalText, kjText, separator, meal, scale));
}

void Form2::Form_Load(const QString& kcalText, const QString& kjText)
{
    const EquivalentFields fields = EquivalentsFor(kcalText, kjText, separator_);
    LblKCal->SetCaption(fields.kcal);
    LblKJ->SetCaption(fields.kj);
    ShowDuration(Hdormir, Mdormir, fields.sleep);
    ShowDuration(Hmarche, Mmarche, fields.walking);
    ShowDuration(Hvelo, Mvelo, fields.cycling);
    ShowDuration(Hequipe, Mequipe, fields.teamSport);
    monter->SetCaption(fields.floors);
}

// Hours and minutes have a label each, and the texts arrive ready to show.
void Form2::ShowDuration(Label* hours, Label* minutes, const DurationTexts& texts)
{
    hours->SetCaption(texts.hours);
    minutes->SetCaption(texts.minutes);
}

void Form2::BtnQuit_Click()
{
    // This ends the exec() loop on Windows; in a web page it also deletes the window, through
    // WA_DeleteOnClose.
    close();
}

void Form2::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the line ends up on top.
    QDialog::paintEvent(event);
    QPainter painter(this);
    const DeviceLines lines(painter, scale_);
    const int top = TwipsToPixels(Form2Layout::SeparatorTop, scale_);
    // The rectangle serves for place and length only. The height of 1 is not used: the thickness
    // comes from lines.Width().
    const QRect r = lines.Rect(QRect(0, top, TwipsToPixels(Form2Layout::ClientWidth, scale_), 1));
    lines.Fill(r.left(), r.top(), r.width(), lines.Width(), Qt::black);
}

void Form2::showEvent(QShowEvent* event)
{
    // QDialog would centre itself here, over no window; it has been placed as it was made.
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Escape leaves the window open.
    if (event->matches(QKeySequence::Cancel)) {
        // Returning here keeps the key from QDialog, whose own handler would close the window, and
        // accepting it stops it from going any further.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
