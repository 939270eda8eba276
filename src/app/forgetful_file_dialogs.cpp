// SPDX-License-Identifier: GPL-3.0-or-later
#include "forgetful_file_dialogs.h"

#include "platform/platform.h"

#include <QEvent>
#include <QFileDialog>
#include <QMap>
#include <QSettings>
#include <QVariant>

namespace {

// Where Qt's file dialog keeps its state, in Qt's own source.
const QString kOrganisation = QStringLiteral("QtProject");
const QString kGroup = QStringLiteral("FileDialog");

struct FoundSettings {
    bool any = false;                // whether the organisation's settings held anything at all
    QMap<QString, QVariant> dialogs; // the dialog's group, key by key
};

FoundSettings Read()
{
    QSettings settings(QSettings::UserScope, kOrganisation);
    FoundSettings found;
    found.any = !settings.allKeys().isEmpty();
    settings.beginGroup(kGroup);
    for (const QString& key : settings.allKeys())
        found.dialogs.insert(key, settings.value(key));
    return found;
}

void PutBack(const FoundSettings& found)
{
    bool empty = false;
    {
        QSettings settings(QSettings::UserScope, kOrganisation);
        settings.remove(kGroup);
        settings.beginGroup(kGroup);
        for (auto value = found.dialogs.cbegin(); value != found.dialogs.cend(); ++value)
            settings.setValue(value.key(), value.value());
        settings.endGroup();
        settings.sync();
        empty = settings.allKeys().isEmpty();
    }
    if (!found.any && empty)
        Platform::RemoveEmptySettings(kOrganisation);
}

} // namespace

ForgetfulFileDialogs::ForgetfulFileDialogs(QObject* application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool ForgetfulFileDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // A widget is polished once, before it first shows; the dialog has only read the settings yet.
    if (event->type() != QEvent::Polish)
        return QObject::eventFilter(watched, event);
    if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
        // destroyed comes once ~QFileDialog has written its state.
        connect(dialog, &QObject::destroyed, this, [found = Read()] { PutBack(found); });
    }
    return QObject::eventFilter(watched, event);
}
