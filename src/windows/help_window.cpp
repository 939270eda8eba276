// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Lays a fixed French help text out in a scrolling label above one button, and sizes the window
// once, in the constructor. The layout is first made to ask for the height of the whole text; that
// wish is then cut to the screen's work area and the demand lifted, so a small screen gets
// scrolling instead of a window too tall for it. MealActions::Help makes the window and shows it.
const char* const HelpText = R"(<h3>Composer un repas</h3>
<p><b>Les aliments.</b> Chaque bouton de couleur est un aliment ou une boisson de la carte.
Un clic l'ajoute à la liste du menu et ajoute sa portion aux totaux. Passer la souris sur un
aliment montre, en haut à droite, son nom et l'énergie de sa portion sans l'ajouter.</p>
<p><b>SOUSTRAIRE.</b> Un clic arme le retrait : le bouton s'entoure de rouge, et le prochain
aliment cliqué est enlevé du repas (la liste le note « MOINS: »). Un second clic sur
SOUSTRAIRE désarme le retrait sans rien enlever.</p>
<p><b>Remise à zéro.</b> Commence un nouveau menu : la liste se vide et les totaux reviennent
à 0.</p>
<p><b>Le panneau et les barres.</b> Les totaux donnent l'énergie du repas en kilocalories
(KCal) et en kilojoules (KJ), et ses grammes de lipides, de protides et de glucides. Les deux
barres montrent la part de chaque nutriment : « En g. » selon la masse, « En KJ » selon
l'énergie qu'il apporte. Laisser la souris sur un morceau de barre affiche la part conseillée.</p>
<p><b>Equivalences.</b> Ouvre une fenêtre qui traduit l'énergie du repas en temps de sommeil,
de marche, de vélo ou de sport d'équipe, et en étages à monter. On revient au menu avec
« RETOUR au MENU ».</p>
<h3>Raccourcis</h3>
<p>Un clic droit n'importe où dans la fenêtre ouvre le menu du repas.<br>
Ctrl+P : imprimer le repas<br>
Ctrl+S : enregistrer le repas en PDF<br>
Ctrl+C : copier le repas, comme un tableau à coller dans un tableur ou un traitement de
texte<br>
F1 : cette aide<br>
Echap : fermer cette aide</p>
<p>F11 : la fenêtre en plein écran, pour la projeter à la classe ; F11 ou Echap pour revenir<br>
Ctrl+plus, Ctrl+moins : agrandir, réduire la fenêtre<br>
Ctrl+0 : la taille normale</p>)";

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Aide de Tavelo"));
    // Closing also deletes the window, so a pointer kept to it has to turn null by itself, as the
    // QPointer in MealActions does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* text = new QLabel(QString::fromUtf8(HelpText));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setMinimumWidth(480);
    text->setContentsMargins(4, 4, 4, 4);
    // Longer than a small screen is high: the text scrolls, and the window keeps to the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("HelpScroll"));
    // The label was made without a parent: setWidget() hands it to the scroll area, which deletes
    // it.
    scroll->setWidget(text);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Fermer"));
    // Escape ends in QDialog::reject() as well, so both ways out close and delete the window
    // alike.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // As tall as the whole text, where the screen's work area allows.
    scroll->setMinimumHeight(text->heightForWidth(text->minimumWidth()) + 8);
    if (const QScreen* screen =
            parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The title bar and the borders the window manager adds, at most.
        constexpr int Frame = 60;
        // On a work area of 1024 by 768, the window gets at most 1004 by 708.
        const QSize wanted = sizeHint().boundedTo(area.size() - QSize(Frame / 3, Frame));
        // The minimum has served its purpose in sizeHint(). Left in place, it would keep resize()
        // from making the window lower than the text.
        scroll->setMinimumHeight(0);
        resize(wanted);
    }
}
