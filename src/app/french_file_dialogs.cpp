// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_file_dialogs.h"

#include "french_file_columns.h"

#include <QEvent>
#include <QFileDialog>

FrenchFileDialogs::FrenchFileDialogs(QObject* application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool FrenchFileDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // A widget is polished once, before it first shows: the dialog's view then takes the columns
    // from the start.
    if (event->type() == QEvent::Polish)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched);
            dialog != nullptr && dialog->proxyModel() == nullptr)
            dialog->setProxyModel(new FrenchFileColumns(dialog));
    return QObject::eventFilter(watched, event);
}
