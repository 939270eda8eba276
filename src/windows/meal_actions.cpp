// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_actions.h"

#include "about_tavelo.h"
#include "core/meal_file.h"
#include "core/meal_link.h"
#include "core/meal_tables.h"
#include "documents/meal_file_disk.h"
#include "documents/meal_pdf.h"
#include "documents/meal_pdf_place.h"
#include "documents/print_meal.h"
#include "help_window.h"
#include "meal_code_window.h"
#include "meal_save_dialog.h"
#include "platform/platform.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

// Builds a window's meal menu and carries out its entries. Attach makes one object per call, whose
// constructor creates the actions and filters the events of the window and its direct child
// widgets. A context-menu event or Shift+F10 caught there goes to ShowMenu, which gathers those
// same actions in a fresh popup, and a triggered action runs its handler. The handlers that need
// the meal fetch it through meal_.read when they run. Printing, saving and opening offer the job
// to the browser first and go on to the desktop's way only when it is declined.
void MealActions::Attach(QWidget& window, MealAccess meal, Keys keys, QList<QAction*> windowActions)
{
    // No pointer is kept: the constructor makes the window the QObject parent, which deletes this
    // object with itself.
    new MealActions(window, std::move(meal), keys, std::move(windowActions));
}

// Action() runs during this initialiser list and reads window_ and keys_, so both must stay
// declared before the action pointers in the class.
MealActions::MealActions(QWidget& window, MealAccess meal, Keys keys, QList<QAction*> windowActions)
    : QObject(&window)
    , window_(window)
    , meal_(std::move(meal))
    , keys_(keys)
    , print_(Action(QStringLiteral("Imprimer le repas…"), QKeySequence(Qt::CTRL | Qt::Key_P),
                    &MealActions::Print))
    , save_(Action(QStringLiteral("Enregistrer le repas en PDF…"),
                   QKeySequence(Qt::CTRL | Qt::Key_S), &MealActions::Save))
    , openMeal_(Action(QStringLiteral("Ouvrir un repas…"), QKeySequence(Qt::CTRL | Qt::Key_O),
                       &MealActions::OpenMeal))
    , saveMeal_(Action(QStringLiteral("Enregistrer le repas…"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MealActions::SaveMeal))
    , copy_(Action(QStringLiteral("Copier le repas"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   &MealActions::Copy))
    , copyLink_(
          Action(QStringLiteral("Copier le lien du repas"), QKeySequence(), &MealActions::CopyLink))
    , showCode_(
          Action(QStringLiteral("Montrer le code QR"), QKeySequence(), &MealActions::ShowCode))
    , help_(Action(QStringLiteral("Aide"), QKeySequence(Qt::Key_F1), &MealActions::Help))
    , about_(Action(QStringLiteral("À propos de Tavelo"), QKeySequence(), &MealActions::About))
    , windowActions_(std::move(windowActions))
{
    // Labels keep the pointer's events to themselves, so the menu is asked for wherever the
    // right-click lands: on the window and on each of its controls. No button takes the right
    // button, so a right-click presses none.
    window.installEventFilter(this);
    // The children are listed once, here: the window's controls must exist before Attach is
    // called, and one added later is not watched.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

bool MealActions::eventFilter(QObject* watched, QEvent* event)
{
    // The whole combination is compared, so Ctrl+Shift+F10 does not open the menu.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->keyCombination() ==
                                                 QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
        // The desktops' other key for the menu, which Qt leaves to the program. It opens where
        // Qt opens it for the Menu key: at the middle of the control that has the keyboard.
        const auto& control = static_cast<const QWidget&>(*watched);
        ShowMenu(
            control.mapToGlobal(control.inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
        // Consumed: left unhandled, the key could travel on to the parent window, which is watched
        // too, and open a second menu.
        return true;
    }
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

QAction* MealActions::Action(const QString& text, const QKeySequence& shortcut,
                             void (MealActions::*run)())
{
    auto* result = new QAction(text, this);
    connect(result, &QAction::triggered, this, run);
    // A finger has no keys to press: a touch screen's menu leaves them out, and they still work
    // from a keyboard plugged in.
    if (Platform::TouchFirst())
        result->setShortcutVisibleInContextMenu(false);
    // With MenuOnly the action is given no key and is not added to the window, so it can be
    // reached through the popup alone.
    if (keys_ == Keys::Shortcuts) {
        result->setShortcut(shortcut);
        result->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(result); // its shortcut works while the window is active
    }
    return result;
}

void MealActions::ShowMenu(const QPoint& where)
{
    // The popup deletes itself on closing, but the actions belong to this object and are only lent
    // to it, so they serve the next popup as well.
    auto* menu = new QMenu(&window_);
    menu->setObjectName(QStringLiteral("MealMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({print_, save_, openMeal_, saveMeal_, copy_});
    // A link opens a page: offered only where the program knows the page's address.
    if (!Platform::PageAddress().isEmpty())
        menu->addActions({copyLink_, showCode_});
    menu->addSeparator();
    menu->addActions({help_, about_});
    if (!windowActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(windowActions_);
    }
    menu->popup(where);
}

// True means the browser took the document and the caller must stop there. The first callback
// refers to the caller's meal and is good only while that meal lives; the second holds its own
// copy of the failure text.
bool MealActions::HandToBrowser(Platform::DocumentUse use, const Meal& meal, const QString& failure)
{
    return Platform::HandToBrowser(
        use, MealPdfName(), [&meal] { return MealPdfBytes(meal); },
        [this, failure](const QString& why) { Fail(failure.arg(why)); });
}

void MealActions::Print()
{
    const Meal meal = meal_.read();
    if (HandToBrowser(Platform::DocumentUse::Print, meal,
                      QStringLiteral("Le repas n'a pas pu être imprimé : %1.")))
        return;
    PrintMeal(window_, meal, Platform::PrintDialogPrintsToAFile(),
              [this](const QString& message) { Fail(message); });
}

void MealActions::Save()
{
    const Meal meal = meal_.read();
    if (HandToBrowser(Platform::DocumentUse::Save, meal,
                      QStringLiteral("Le repas n'a pas pu être enregistré : %1.")))
        return;
    auto* dialog = new MealSaveDialog(&window_, ProposedMealPdfPath(), MealSaveDialog::Pdf());
    // open() returns at once, so the meal is captured by value: the file gets the meal as it was
    // when the command ran.
    connect(dialog, &MealSaveDialog::pathChosen, this, [this, meal](const QString& path) {
        const QString problem = WriteMealPdf(meal, path);
        // An empty text means the file was written. The two-argument arg() fills both places in
        // one pass, so a path such as "menu%2.pdf" is shown unchanged.
        if (!problem.isEmpty())
            Fail(QStringLiteral("Le repas n'a pas pu être enregistré dans le fichier « %1 » : %2.")
                     .arg(QDir::toNativeSeparators(path), problem));
    });
    dialog->open();
}

void MealActions::OpenMeal()
{
    // The browser gives the file later, when its window may have gone.
    if (Platform::TakeFromBrowser(
            QStringLiteral(".tavelo"),
            [self = QPointer<MealActions>(this)](const QString& name, const QByteArray& bytes) {
                if (!self.isNull())
                    OpenMealFileContent(self->window_, name, bytes, self->meal_.replay);
            }))
        return;
    // Only the folder of the proposed path is passed on: "repas/midi.tavelo" would start the
    // dialog in "repas".
    auto* dialog = new QFileDialog(
        &window_, QStringLiteral("Ouvrir un repas"), QFileInfo(ProposedMealFilePath()).path(),
        QStringLiteral("Repas Tavelo (*.tavelo);;Tous les fichiers (*)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling emits no fileSelected, so the current meal stays.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { OpenMealFile(window_, path, meal_.replay); });
    dialog->open();
}

void MealActions::SaveMeal()
{
    const Meal meal = meal_.read();
    // Calls the platform directly, because this class's own HandToBrowser builds a PDF.
    if (Platform::HandToBrowser(
            Platform::DocumentUse::Save, MealFileName(),
            [&meal] { return MealFileBytes(meal.rows); },
            [this](const QString& why) {
                Fail(QStringLiteral("Le repas n'a pas pu être enregistré : %1.").arg(why));
            }))
        return;
    auto* dialog = new MealSaveDialog(&window_, ProposedMealFilePath(), MealSaveDialog::MealFile());
    connect(dialog, &MealSaveDialog::pathChosen, this, [this, meal](const QString& path) {
        const QString problem = WriteMealFile(meal, path);
        if (!problem.isEmpty())
            Fail(QStringLiteral("Le repas n'a pas pu être enregistré dans le fichier « %1 » : %2.")
                     .arg(QDir::toNativeSeparators(path), problem));
    });
    dialog->open();
}

void MealActions::Copy()
{
    const Meal meal = meal_.read();
    // Both forms travel together and the pasting program picks one. The clipboard takes ownership
    // of data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(MealPlainTable(meal));
    data->setHtml(MealHtmlTable(meal));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Needs a page address. ShowMenu offers the two link actions only when there is one, and they have
// no shortcut that could bypass that check.
QString MealActions::Link() const
{
    return MealLink::Address(Platform::PageAddress(), MealLink::PressesOf(meal_.read().rows));
}

void MealActions::CopyLink()
{
    QGuiApplication::clipboard()->setText(Link());
}

// The window deletes itself on closing. Past 2331 UTF-8 bytes of link it shows a sentence in place
// of the code.
void MealActions::ShowCode()
{
    (new MealCodeWindow(&window_, Link()))->open();
}

void MealActions::Help()
{
    // The help window deletes itself on closing, which resets the QPointer, so the next request
    // makes a new one; one still open is brought forward.
    if (helpWindow_.isNull())
        helpWindow_ = new HelpWindow(&window_);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MealActions::About()
{
    ShowAboutTavelo(window_);
}

void MealActions::Fail(const QString& message)
{
    ShowMealFailure(window_, message);
}
