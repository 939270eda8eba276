#include "form_builder.h"

#include "button.h"
#include "label.h"
#include "menu_list.h"

QString ControlName(const char* name, int index)
{
    QString result = QString::fromLatin1(name);
    if (index >= 0)
        result += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return result;
}

namespace {

QWidget* makeControl(const ControlSpec& spec, QWidget* form)
{
    switch (spec.kind) {
    case ControlKind::Button:
        return new Button(spec, form);
    case ControlKind::Label:
        return new Label(spec, form);
    case ControlKind::MenuList:
        return new MenuList(spec, form);
    }
    return nullptr;
}

void build(const ControlSpec& spec, QWidget* form)
{
    QWidget* control = makeControl(spec, form);
    control->setObjectName(ControlName(spec.name, spec.index));
    if (spec.tooltip != nullptr)
        control->setToolTip(QString::fromUtf8(spec.tooltip));
    if ((spec.flags & ControlFlag::Hidden) != 0)
        control->hide();
}

} // namespace

void BuildControls(QWidget* form, std::span<const ControlSpec> labelsFrontToBack,
                   std::span<const ControlSpec> buttons)
{
    for (auto it = labelsFrontToBack.rbegin(); it != labelsFrontToBack.rend(); ++it)
        build(*it, form);
    for (const ControlSpec& spec : buttons)
        build(spec, form);
}
