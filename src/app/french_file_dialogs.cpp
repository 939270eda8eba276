// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_file_dialogs.h"

#include "french_file_columns.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

FrenchFileDialogs::FrenchFileDialogs(QObject* application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool FrenchFileDialogs::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show)
        return QObject::eventFilter(watched, event);
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (dialog == nullptr)
        return QObject::eventFilter(watched, event);
    // A widget is polished once, before it first shows: the dialog's view then takes the columns
    // from the start.
    if (type == QEvent::Polish && dialog->proxyModel() == nullptr)
        dialog->setProxyModel(new FrenchFileColumns(dialog));
    // Qt sizes the size, type and date columns for English samples ("mp3Folder") as it makes its
    // list, which it does as it shows: the French headings and types ("Dernière modification",
    // "document PDF") would be cut. They follow what they hold instead, the name's column
    // keeping the room Qt gives it.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        type == QEvent::Show && list != nullptr) {
        QHeaderView* header = list->header();
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    return QObject::eventFilter(watched, event);
}
