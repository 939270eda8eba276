// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "controls/button.h"
#include "controls/form_builder.h"
#include "controls/label.h"
#include "controls/menu_list.h"
#include "controls/window_style.h"
#include "core/aliments.h"
#include "core/food_info.h"
#include "core/split_bars.h"
#include "core/tally.h"
#include "form2.h"
#include "layouts/form1_layout.h"
#include "meal_actions.h"
#include "meal_opening.h"
#include "platform/platform.h"
#include "window_zoom.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSize>
#include <QUrl>

#include <optional>

namespace {

// The one meal file that a drag brings, if it brings one and nothing else.
std::optional<QString> DroppedMealFile(const QMimeData* data)
{
    // Several files at once are refused whole, instead of one being picked from them.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().front();
    // Only the name is tested, in either case: "REPAS.TAVELO" passes. What the file holds is left
    // to the opening.
    if (!url.isLocalFile() ||
        !url.fileName().endsWith(QStringLiteral(".tavelo"), Qt::CaseInsensitive))
        return std::nullopt;
    return url.toLocalFile();
}

} // namespace

// A frame that can close the window and nothing else: minimised, it could be lost with the
// pupil's meal; maximised, it would leave its fixed size.
Form1::Form1(QChar separator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , separator_(separator)
{
    // SpokenText picks its table of units by this name, so the two must change together.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavelo"));
    StyleWindow(*this, Form1Layout::Background);
    // The zoom comes before the controls, because its scale is read as soon as they are built.
    zoom_ = new WindowZoom(*this, QSize(Form1Layout::ClientWidth, Form1Layout::ClientHeight));
    // Without tracking, Qt reports movements only while a mouse button is held, and the food's
    // lines would stay after the pointer had left its button.
    setMouseTracking(true);
    setAcceptDrops(true);

    // Every pointer below is looked up by name among the controls made here, so the building must
    // come first.
    BuildControls(this, Form1Layout::Labels(), Form1Layout::Buttons());
    if (zoom_->Scale() != 1.0)
        ScaleControls(this, zoom_->Scale());
    for (int i = 0; i < FoodCount; ++i) {
        Command1[static_cast<std::size_t>(i)] = FindControl<Button>(this, "Command1", i);
        Button* food = Command1[static_cast<std::size_t>(i)];
        // The index is captured by value: each button keeps its own, while i goes on changing.
        connect(food, &Button::clicked, this, [this, i] { Command1_Click(i); });
        connect(food, &Button::moved, this, [this, i] { Command1_MouseMove(i); });
    }
    Command2 = FindControl<Button>(this, "Command2");
    Command3 = FindControl<Button>(this, "Command3");
    Command4 = FindControl<Button>(this, "Command4");
    BtnMoins = FindControl<Button>(this, "BtnMoins");
    Label4 = FindControl<MenuList>(this, "Label4");
    Label7 = FindControl<Label>(this, "Label7");
    LblMoins = FindControl<Label>(this, "LblMoins");
    LblKCal = FindControl<Label>(this, "LblKCal");
    LblKJ = FindControl<Label>(this, "LblKJ");
    LblLip = FindControl<Label>(this, "LblLip");
    LblProt = FindControl<Label>(this, "LblProt");
    LblGlu = FindControl<Label>(this, "LblGlu");
    infoLines_ = {FindControl<Label>(this, "Label1"), FindControl<Label>(this, "Label2"),
                  FindControl<Label>(this, "Label3")};
    // Index 0 is the bar that shares the mass, index 1 the one that shares the energy. The four
    // arrays run in parallel: the same index in each belongs to the same bar.
    for (int k = 0; k < 2; ++k) {
        const auto at = static_cast<std::size_t>(k);
        pcLip[at] = FindControl<Label>(this, "pcLip", k);
        pcProt[at] = FindControl<Label>(this, "pcProt", k);
        pcGlu[at] = FindControl<Label>(this, "pcGlu", k);
        cadre[at] = FindControl<Label>(this, "cadre", k);
    }

    connect(Command2, &Button::clicked, this, &Form1::Command2_Click);
    connect(Command2, &Button::moved, this, &Form1::Command2_MouseMove);
    connect(Command3, &Button::clicked, this, &Form1::Command3_Click);
    connect(Command4, &Button::clicked, this, &Form1::Command4_Click);
    connect(BtnMoins, &Button::clicked, this, &Form1::BtnMoins_Click);

    // These steps use the pointers found above. The menus come after them, since the access they
    // are given reads the list and the total fields.
    SetTabOrder();
    Form_Load();
    MealActions::Attach(*this, Access(), MealActions::Keys::Shortcuts, zoom_->MenuActions());
    zoom_->Centre();
    Command2->setFocus();
}

void Form1::SetTabOrder()
{
    // Quit first, then the burgers and chicken from the middle down, then the rest upwards.
    std::vector<QWidget*> order{Command2};
    for (int i = 15; i >= 0; --i)
        order.push_back(Command1[static_cast<std::size_t>(i)]);
    for (int i = 16; i < FoodCount; ++i)
        order.push_back(Command1[static_cast<std::size_t>(i)]);
    order.insert(order.end(), {BtnMoins, Command3, Command4});
    // Each call places one widget just after another, so the pairs are linked from the front:
    // Command2 to food 15, food 15 to food 14, and so on to Command4.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void Form1::Form_Load()
{
    // The table is filled before any name is read from it.
    Aliments::Fill();
    for (int i = 0; i < FoodCount; ++i)
        Command1[static_cast<std::size_t>(i)]->setText(Aliments::At(i).Nom);
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    // Controls keep their own movements, so what arrives here is over the bare background.
    event->accept();
    Form_MouseMove();
}

void Form1::Form_MouseMove()
{
    ClearFoodInfo();
    // Label7 appears when the pointer moves over Command2. Leaving that button does not hide it by
    // itself: the next movement over the background or a food button does.
    Label7->hide();
}

void Form1::Command1_MouseMove(int index)
{
    const Aliment& food = Aliments::At(index);
    // The energy is handed over, not worked out in ShowFoodInfo, because a click has already
    // computed the portion for its totals.
    ShowFoodInfo(index, PortionOf(food).energy);
    Label7->hide();
}

void Form1::ShowFoodInfo(int index, double energy)
{
    const std::array<QString, 3> lines = FoodInfoLines(Aliments::At(index), energy, separator_);
    for (std::size_t i = 0; i < lines.size(); ++i)
        infoLines_[i]->SetCaption(lines[i]);
}

void Form1::ClearFoodInfo()
{
    for (Label* line : infoLines_)
        line->SetCaption(QString());
}

std::array<BarFrame, 2> Form1::BarFrames() const
{
    std::array<BarFrame, 2> frames{};
    // The bar's start is read from the lipid label itself, which UpdateSplitBars also moves: the
    // left edge it writes there is the start of the next bar computed.
    for (std::size_t k = 0; k < frames.size(); ++k)
        frames[k] = {.lipidLeft = pcLip[k]->LeftTwips(), .frameWidth = cadre[k]->WidthTwips()};
    return frames;
}

void Form1::UpdateSplitBars(const Grams& grams)
{
    const SplitBars bars = SplitBarsFor(grams, BarFrames(), separator_);
    if (bars.empty) {
        ClearSplitBars();
        return;
    }
    for (std::size_t k = 0; k < bars.bars.size(); ++k) {
        // This order must match that of the segments in each bar of SplitBars, since n indexes
        // both.
        const std::array<Label*, 3> segments{pcLip[k], pcProt[k], pcGlu[k]};
        for (std::size_t n = 0; n < segments.size(); ++n) {
            const Segment& segment = bars.bars[k][n];
            segments[n]->SetLeftTwips(segment.left);
            segments[n]->SetWidthTwips(segment.width);
            segments[n]->SetCaption(segment.caption);
        }
    }
}

void Form1::ClearSplitBars()
{
    for (std::size_t k = 0; k < pcLip.size(); ++k) {
        for (Label* segment : {pcLip[k], pcProt[k], pcGlu[k]}) {
            // Only the width and the caption are reset. The left edges stay where they are,
            // because BarFrames needs the lipid one to place the next bars.
            segment->SetWidthTwips(0.0F);
            segment->SetCaption(QStringLiteral("0"));
        }
    }
}

void Form1::Command2_MouseMove()
{
    Label7->show();
}

void Form1::Command1_Click(int index)
{
    const Aliment& food = Aliments::At(index);
    const PortionValues portion = PortionOf(food);
    ShowFoodInfo(index, portion.energy);
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
    // whole window is not shown, and a subtraction replayed then would be taken for an addition.
    const bool subtract = !LblMoins->isHidden();
    if (subtract)
        LblMoins->hide();
    // The totals go in as the texts on show and come back as texts: no running sum is kept
    // elsewhere, so each click starts from what the fields display.
    const FoodClickResult result = FoodClick(food, portion, Totals(), subtract, separator_);
    if (result.emptied)
        Label4->Clear();
    else
        Label4->AppendLine(result.line);
    // Asked once the list has changed, so that a subtraction that empties the menu also lets go of
    // the work held.
    Platform::HoldWork(!Label4->IsEmpty());
    SetTotals(result.totals);
    UpdateSplitBars(result.grams);
}

TotalTexts Form1::Totals() const
{
    return {.kcal = LblKCal->text(),
            .kj = LblKJ->text(),
            .lip = LblLip->text(),
            .prot = LblProt->text(),
            .glu = LblGlu->text()};
}

double Form1::Scale() const
{
    return zoom_->Scale();
}

Meal Form1::ReadMeal() const
{
    // The meal is put together from the controls at each call, so a copy taken earlier does not
    // follow later clicks.
    return MealFor(Label4->Text(), Totals(), BarFrames(), separator_, QDate::currentDate());
}

void Form1::SetTotals(const TotalTexts& totals)
{
    LblKCal->SetCaption(totals.kcal);
    LblKJ->SetCaption(totals.kj);
    LblLip->SetCaption(totals.lip);
    LblProt->SetCaption(totals.prot);
    LblGlu->SetCaption(totals.glu);
}

void Form1::Command2_Click()
{
    Platform::EndProgram();
}

void Form1::Command3_Click()
{
    // Subtract mode is left too, or the first food after a reset would be subtracted. Replay also
    // counts on starting with the frame hidden.
    LblMoins->hide();
    Label4->Clear();
    Platform::HoldWork(false);
    SetTotals(TotalTexts{});
    ClearSplitBars();
}

void Form1::Command4_Click()
{
    // Meanwhile this window takes no input; nothing may follow the opening, which may return
    // before the equivalents window has closed.
    Form2::Open(LblKCal->text(), LblKJ->text(), separator_, Access(), zoom_->Scale());
}

void Form1::BtnMoins_Click()
{
    // With nothing in the menu, subtract mode cannot be entered. This holds in a replay too: a
    // subtraction that comes first, or just after the menu was emptied, is carried out as an
    // addition.
    if (Label4->IsEmpty())
        return;
    // A toggle: a second click before any food is chosen cancels the subtraction.
    LblMoins->setVisible(LblMoins->isHidden());
}

void Form1::Replay(const FoodPresses& presses)
{
    // The reset hides the red frame and each food click hides it again, so BtnMoins_Click always
    // finds it hidden here and its toggle turns the mode on. With food 2 added and then food 2
    // subtracted, the first press only clicks the food; the second shows the frame, and the click
    // subtracts and hides it.
    Command3_Click();
    for (const FoodPress& press : presses) {
        if (press.subtract)
            BtnMoins_Click();
        Command1_Click(press.food);
    }
}

void Form1::OpenMealFile(const QString& path)
{
    ::OpenMealFile(*this, path, [this](const FoodPresses& presses) { Replay(presses); });
}

MealAccess Form1::Access()
{
    // Both functions hold this window's pointer and act on its controls when called, not as they
    // were when the access was made. They must not be called once the window is gone.
    return {[this] { return ReadMeal(); },
            [this](const FoodPresses& presses) {
                Replay(presses);
            }};
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends the drop only if the drag was accepted on entry. Left unaccepted, other contents
    // show the user that they cannot be dropped here.
    if (DroppedMealFile(event->mimeData()))
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    // Nothing is kept from the drag's entry, so the path is taken afresh from the drop's own data.
    const std::optional<QString> path = DroppedMealFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    OpenMealFile(*path);
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the frame ends the program, just as Command2 does, and does not leave it running
    // without its menu window.
    Platform::EndProgram();
}
