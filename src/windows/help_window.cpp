// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include "layouts/form1_layout.h"
#include "layouts/layout_row.h"
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The help in passages: each one that speaks of the mouse, the keys or the window's zoom has its
// words for a touch screen beside it; the others are said to both.
struct Passage {
    const char* pointer;
    const char* touch; // nullptr: the same words
};

const Passage HelpText[] = {
    {R"(<h3>Composer un repas</h3>
<p><b>Les aliments.</b> Chaque bouton de couleur est un aliment ou une boisson de la carte.
)",
     nullptr},
    {R"(Un clic l'ajoute à la liste du menu et ajoute sa portion aux totaux. Passer la souris sur un
aliment montre, en haut à droite, son nom et l'énergie de sa portion sans l'ajouter.</p>
<p><b>SOUSTRAIRE.</b> Un clic arme le retrait : le bouton s'entoure de rouge, et le prochain
aliment cliqué est enlevé du repas (la liste le note « MOINS: »). Un second clic sur
SOUSTRAIRE désarme le retrait sans rien enlever.</p>
)",
     R"(Le toucher l'ajoute à la liste du menu et ajoute sa portion aux totaux.</p>
<p><b>SOUSTRAIRE.</b> Le toucher arme le retrait : le bouton s'entoure de rouge, et le prochain
aliment touché est enlevé du repas (la liste le note « MOINS: »). Toucher à nouveau
SOUSTRAIRE désarme le retrait sans rien enlever.</p>
)"},
    {R"(<p><b>Remise à zéro.</b> Commence un nouveau menu : la liste se vide et les totaux reviennent
à 0.</p>
<p><b>Le panneau et les barres.</b> Les totaux donnent l'énergie du repas en kilocalories
(KCal) et en kilojoules (KJ), et ses grammes de lipides, de protides et de glucides. Les deux
barres montrent la part de chaque nutriment : « En g. » selon la masse, « En KJ » selon
l'énergie qu'il apporte. )",
     nullptr},
    {R"(Laisser la souris sur un morceau de barre affiche la part conseillée.
Les voici, à lire sans souris : )",
     R"(Toucher un morceau de barre affiche la part conseillée.
Les voici : )"},
    {R"(selon la masse (« En g. »), lipides %1, protides %2, glucides %3 ;
selon l'énergie (« En KJ »), lipides %4, protides %5, glucides %6.</p>
<p><b>Equivalences.</b> Ouvre une fenêtre qui traduit l'énergie du repas en temps de sommeil,
de marche, de vélo ou de sport d'équipe, et en étages à monter. On revient au menu avec
« RETOUR au MENU ».</p>
)",
     nullptr},
    {R"(<h3>Préparer, donner et rendre un repas</h3>
<p>« Enregistrer le repas… » garde le repas dans un fichier de repas (repas.tavelo), un texte
qui donne un aliment par ligne, comme la liste du menu. « Ouvrir un repas… » remet le repas d'un
tel fichier dans la fenêtre, à la place de celui qui s'y trouve, avec ses totaux, ses barres et
ses équivalences. Le professeur prépare ainsi un repas avant la classe et donne le même fichier
à chaque élève ; l'élève rend son repas en fichier, ou en PDF. Là où Tavelo est installé, un
double clic sur le fichier, ou le fichier glissé sur la fenêtre, l'ouvre aussi. Un fichier qui
n'est pas un repas est refusé avec sa raison, et le repas affiché reste tel qu'il était.</p>
)",
     R"(<h3>Préparer, donner et rendre un repas</h3>
<p>« Enregistrer le repas… » télécharge le repas dans un fichier de repas (repas.tavelo), un
texte qui donne un aliment par ligne, comme la liste du menu. « Ouvrir un repas… » prend un tel
fichier sur l'appareil et remet son repas dans la fenêtre, à la place de celui qui s'y trouve,
avec ses totaux, ses barres et ses équivalences. Le professeur prépare ainsi un repas avant la
classe et donne le même fichier à chaque élève ; l'élève rend son repas en fichier, ou en PDF.
Un fichier qui n'est pas un repas est refusé avec sa raison, et le repas affiché reste tel
qu'il était.</p>
)"},
    {R"(<h3>Au clavier</h3>
<p>Tab : passer au bouton suivant ; Maj+Tab : revenir au précédent ; les flèches passent aussi
d'un bouton à l'autre. Au départ, le clavier est sur
« Quitter Tavelo » ; viennent ensuite les aliments, puis SOUSTRAIRE, Remise à zéro et
Equivalences.<br>
Espace ou Entrée : appuyer sur ce bouton, comme d'un clic.<br>
Touche Menu ou Maj+F10 : ouvrir le menu du repas ; les flèches y choisissent une entrée, Entrée
la lance, Échap le referme sans rien faire.</p>
<h3>Raccourcis</h3>
<p>Un clic droit n'importe où dans la fenêtre ouvre le menu du repas.<br>
Ctrl+P : imprimer le repas<br>
Ctrl+S : enregistrer le repas en PDF<br>
Ctrl+O : ouvrir un repas enregistré<br>
Ctrl+Maj+S : enregistrer le repas dans un fichier de repas<br>
Ctrl+C : copier le repas, comme un tableau à coller dans un tableur ou un traitement de
texte<br>
F1 : cette aide<br>
Échap : fermer cette aide</p>
<p>F11 : la fenêtre en plein écran, pour la projeter à la classe ; F11 ou Échap pour revenir<br>
Ctrl+plus, Ctrl+moins : agrandir, réduire la fenêtre<br>
Ctrl+0 : la taille normale</p>)",
     R"(<h3>Le menu du repas</h3>
<p>Le bouton « ☰ Repas », en haut à droite de la page, ouvre le menu du repas, comme un appui
long n'importe où dans la fenêtre : imprimer le repas, l'enregistrer en PDF, ouvrir un repas,
enregistrer le repas, le copier comme un tableau à coller dans un tableur ou un traitement de
texte, cette aide.<br>
Le bouton « Fermer » ferme cette aide.</p>
<p>Tourné en largeur, l'appareil montre la fenêtre en grand ; écarter deux doigts l'agrandit
encore, et on la déplace avec deux doigts.</p>)"},
};

// A share the bars' tooltips advise ("Conseillé: 30 %"), as the text gives it: the figure and its
// sign, kept together on one line.
QString AdvisedShare(const char* segment, int bar)
{
    const QString tooltip =
        QString::fromUtf8(LayoutRow(Form1Layout::Labels(), segment, bar).tooltip);
    return tooltip.section(QStringLiteral(": "), 1).replace(QLatin1Char(' '), QChar::Nbsp);
}

QString HelpHtml()
{
    const bool touch = Platform::TouchFirst();
    QString html;
    for (const Passage& passage : HelpText)
        html +=
            QString::fromUtf8(touch && passage.touch != nullptr ? passage.touch : passage.pointer);
    for (const int bar : {0, 1})
        for (const char* segment : {"pcLip", "pcProt", "pcGlu"})
            html = html.arg(AdvisedShare(segment, bar));
    return html;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Aide de Tavelo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* text = new QLabel(HelpHtml());
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setContentsMargins(4, 4, 4, 4);
    // Longer than a small screen is high: the text scrolls, and the window keeps to the screen.
    // The text takes the view's width, less the scroll bar's while it shows, and wraps to it: with
    // no width of its own, it never runs under the scroll bar, however narrow the window.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("HelpScroll"));
    scroll->setWidget(text);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text on a white page, which the scroll bar and the window's own colour border.
    scroll->viewport()->setBackgroundRole(QPalette::Base);
    scroll->viewport()->setAutoFillBackground(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Fermer"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    FitScreen(*scroll, *text, parent);
}

void HelpWindow::FitScreen(QScrollArea& scroll, const QLabel& text, const QWidget* parent)
{
    // Lines of a comfortable length, with room for the scroll bar beside them, and as tall as the
    // whole text at that width, where the screen's work area allows.
    constexpr int TextWidth = 480;
    const int bar = scroll.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                scroll.verticalScrollBar());
    scroll.setMinimumSize(TextWidth + bar, text.heightForWidth(TextWidth) + 8);
    QSize wanted = sizeHint();
    scroll.setMinimumSize(0, 0);
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The title bar and the borders the window manager adds: the menu window's where it has
        // them already, and at least as much as most frames take.
        QSize frame(20, 60);
        if (parent != nullptr)
            frame = frame.expandedTo(parent->frameGeometry().size() - parent->size());
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    resize(wanted);
}
