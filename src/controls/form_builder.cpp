// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_builder.h"

#include "button.h"
#include "fonts.h"
#include "label.h"
#include "menu_list.h"

#include <QSet>

QString ControlName(const char* name, int index)
{
    QString result = QString::fromLatin1(name);
    // A negative index marks a control outside any array. 0 is a real element, so "Command1" with
    // 0 gives "Command1(0)", a different name from the plain "Command1".
    if (index >= 0)
        result += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return result;
}

namespace {

QWidget* MakeControl(const ControlRow& row, QWidget* form)
{
    switch (row.kind) {
    case ControlKind::Button:
        return new Button(row, form);
    case ControlKind::Label:
        return new Label(row, form);
    case ControlKind::MenuList:
        return new MenuList(row, form);
    }
    // Each kind needs its case above, since Build uses the control it gets at once.
    return nullptr;
}

// names holds the names of the form's controls so far: searching the form's children for each new
// one made building a window quadratic in its controls, at every start.
void Build(const ControlRow& row, QWidget* form, QSet<QString>& names)
{
    const QString name = ControlName(row.name, row.index);
    // Checked before the control is made. Two rows may share a name as long as their indexes
    // differ, since the index is part of what is compared.
    if (names.contains(name))
        qFatal("%s: its layout names two controls %s", qPrintable(form->objectName()),
               qPrintable(name));
    names.insert(name);
    QWidget* control = MakeControl(row, form);
    control->setObjectName(name);
    if (row.tooltip != nullptr)
        control->setToolTip(QString::fromUtf8(row.tooltip));
    // Hidden explicitly, because Qt shows a window's children along with it except those hidden by
    // a call of their own.
    if ((row.flags & ControlFlag::Hidden) != 0)
        control->hide();
}

} // namespace

void ScaleControls(QWidget* form, double scale, QPoint origin)
{
    // The window's font first: the controls without a font of their own take it as they fit
    // themselves to their text.
    form->setFont(MakeFont(FontChoice::Window, scale));
    // Direct children alone, as the origin is in the form's own coordinates. A child of another
    // class matches none of the casts and keeps its place and size.
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<Label*>(control))
            label->SetScale(scale, origin);
        else if (auto* button = qobject_cast<Button*>(control))
            button->SetScale(scale, origin);
        else if (auto* list = qobject_cast<MenuList*>(control))
            list->SetScale(scale, origin);
    }
}

QWidget* FindControlOf(const QMetaObject& kind, const QWidget* form, const char* name, int index)
{
    // Put together by the same function as in Build, so a lookup with index -1 finds the plain
    // name.
    const QString wanted = ControlName(name, index);
    auto* control = form->findChild<QWidget*>(wanted, Qt::FindDirectChildrenOnly);
    if (control == nullptr)
        qFatal("%s: its layout has no control %s", qPrintable(form->objectName()),
               qPrintable(wanted));
    // The cast accepts a class derived from the wanted one as well. FindControl's static_cast
    // relies on this check having passed.
    if (kind.cast(control) == nullptr)
        qFatal("%s: %s is a %s, not a %s", qPrintable(form->objectName()), qPrintable(wanted),
               control->metaObject()->className(), kind.className());
    control->setProperty(LookedUpProperty, true);
    return control;
}

void BuildControls(QWidget* form, std::span<const ControlRow> labelsFrontToBack,
                   std::span<const ControlRow> buttons)
{
    // Starts with the children the form already has, so that a row clashing with one of them is
    // caught like a clash between two rows.
    QSet<QString> names;
    for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names.insert(control->objectName());
    for (auto it = labelsFrontToBack.rbegin(); it != labelsFrontToBack.rend(); ++it)
        Build(*it, form, names);
    for (const ControlRow& row : buttons)
        Build(row, form, names);
}
