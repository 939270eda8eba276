// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// Every text a user reads in a window: its title, and what each of its shown controls says
// (labels, buttons, line edits, combo boxes' items, group titles, tabs, list headers). Mnemonic
// marks are dropped: "&Enregistrer" reads "Enregistrer".
inline QStringList VisibleTexts(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts << edit->text() << edit->placeholderText();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            texts << group->title();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            for (int i = 0; header->model() != nullptr && i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    texts << header->model()->headerData(i, header->orientation()).toString();
        }
    }
    for (QString& text : texts)
        text.remove(QRegularExpression(QStringLiteral("&(?=\\S)")));
    texts.removeAll(QString());
    return texts;
}

// The English words of Qt's untranslated dialogs and of the system's messages found in texts, as
// "word: text". Whole words, with their case: "No" is not in "Nom", nor "Print" in "imprimer".
// French says "Copies" too, but puts a space before a colon.
inline QStringList EnglishIn(const QStringList& texts)
{
    static const QStringList English = {"Look in",
                                        "File name",
                                        "Files of type",
                                        "Save",
                                        "Cancel",
                                        "Yes",
                                        "No",
                                        "Print",
                                        "Copies:",
                                        "already exists",
                                        "Permission denied",
                                        "No such file",
                                        "Output file",
                                        "Print all"};
    QStringList found;
    for (const QString& word : English) {
        const QRegularExpression whole(
            QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
            QRegularExpression::UseUnicodePropertiesOption);
        for (const QString& text : texts)
            if (text.contains(whole))
                found << word + QStringLiteral(": ") + text;
    }
    return found;
}
