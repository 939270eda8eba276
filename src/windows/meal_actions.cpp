// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_actions.h"

#include "about_tavelo.h"
#include "core/meal_tables.h"
#include "documents/meal_pdf.h"
#include "documents/meal_pdf_place.h"
#include "documents/print_meal.h"
#include "help_window.h"
#include "platform/platform.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QWidget>

void MealActions::Attach(QWidget& window, MealReader meal, Keys keys)
{
    new MealActions(window, std::move(meal), keys);
}

MealActions::MealActions(QWidget& window, MealReader meal, Keys keys)
    : QObject(&window)
    , window_(window)
    , meal_(std::move(meal))
    , keys_(keys)
    , print_(action(QStringLiteral("Imprimer le repas…"), QKeySequence(Qt::CTRL | Qt::Key_P),
                    &MealActions::print))
    , save_(action(QStringLiteral("Enregistrer le repas en PDF…"),
                   QKeySequence(Qt::CTRL | Qt::Key_S), &MealActions::save))
    , copy_(action(QStringLiteral("Copier le repas"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   &MealActions::copy))
    , help_(action(QStringLiteral("Aide"), QKeySequence(Qt::Key_F1), &MealActions::help))
    , about_(action(QStringLiteral("À propos de Tavelo"), QKeySequence(), &MealActions::about))
{
    // Labels keep the pointer's events to themselves, so the menu is asked for wherever the
    // right-click lands: on the window and on each of its controls. No button takes the right
    // button, so a right-click presses none.
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

bool MealActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

QAction* MealActions::action(const QString& text, const QKeySequence& shortcut,
                             void (MealActions::*run)())
{
    auto* result = new QAction(text, this);
    connect(result, &QAction::triggered, this, run);
    if (keys_ == Keys::Shortcuts) {
        result->setShortcut(shortcut);
        result->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(result); // its shortcut works while the window is active
    }
    return result;
}

void MealActions::showMenu(const QPoint& where)
{
    auto* menu = new QMenu(&window_);
    menu->setObjectName(QStringLiteral("MealMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({print_, save_, copy_});
    menu->addSeparator();
    menu->addActions({help_, about_});
    menu->popup(where);
}

bool MealActions::handToBrowser(Platform::DocumentUse use, const Meal& meal, const QString& failure)
{
    return Platform::HandToBrowser(
        use, MealPdfName(), [&meal] { return MealPdfBytes(meal); },
        [this, failure](const QString& why) { fail(failure.arg(why)); });
}

void MealActions::print()
{
    const Meal meal = meal_();
    if (handToBrowser(Platform::DocumentUse::Print, meal,
                      QStringLiteral("Le repas n'a pas pu être imprimé : %1.")))
        return;
    PrintMeal(window_, meal, Platform::PrintDialogPrintsToAFile(),
              [this](const QString& message) { fail(message); });
}

void MealActions::save()
{
    const Meal meal = meal_();
    if (handToBrowser(Platform::DocumentUse::Save, meal,
                      QStringLiteral("Le repas n'a pas pu être enregistré : %1.")))
        return;
    auto* dialog = new QFileDialog(&window_, QStringLiteral("Enregistrer le repas en PDF"),
                                   ProposedMealPdfPath(), QStringLiteral("Documents PDF (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this, meal](const QString& path) {
        const QString problem = WriteMealPdf(meal, path);
        if (!problem.isEmpty())
            fail(QStringLiteral("Le repas n'a pas pu être enregistré dans le fichier « %1 » : %2.")
                     .arg(QDir::toNativeSeparators(path), problem));
    });
    dialog->open();
}

void MealActions::copy()
{
    const Meal meal = meal_();
    auto* data = new QMimeData;
    data->setText(MealPlainTable(meal));
    data->setHtml(MealHtmlTable(meal));
    QGuiApplication::clipboard()->setMimeData(data);
}

void MealActions::help()
{
    if (helpWindow_.isNull())
        helpWindow_ = new HelpWindow(&window_);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MealActions::about()
{
    ShowAboutTavelo(window_);
}

void MealActions::fail(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tavelo"), message,
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("MealFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
