// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_tavelo.h"

#include "layouts/form1_layout.h"
#include "layouts/form2_layout.h"
#include "layouts/layout_row.h"

#include <QMessageBox>

// Builds the about text as HTML and opens it in a box that frees itself. The two source captions
// are read from the windows' own layouts, so a change there shows here too, and they are escaped
// because the box renders rich text.
QString AboutTavelo()
{
    return QStringLiteral(
               "<h3>Tavelo %1</h3>"
               "<p>Un petit programme d'éducation à la nutrition : composer un repas, en voir "
               "l'énergie et les nutriments.</p>"
               "<p>Logiciel libre, sous la licence publique générale GNU (GPL), version 3 ou "
               "ultérieure.</p>"
               "<p>Sources des données :<br>%2<br>%3</p>")
        .arg(QStringLiteral(TAVELO_VERSION),
             LayoutCaption(Form1Layout::Labels(), "Label6").toHtmlEscaped(),
             LayoutCaption(Form2Layout::Labels(), "Label3").toHtmlEscaped());
}

void ShowAboutTavelo(QWidget& parent)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("À propos de Tavelo"),
                                AboutTavelo(), QMessageBox::Ok, &parent);
    box->setObjectName(QStringLiteral("AboutTavelo"));
    box->setTextFormat(Qt::RichText);
    // Nothing keeps the pointer once open() has returned, so closing the box has to delete it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
