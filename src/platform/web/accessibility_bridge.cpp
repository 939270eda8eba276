// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_bridge.h"

#include "accessible_page.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
bool describePlanned = false;

// What a node is to the page; empty for what a screen reader has no use for itself (a frame, a
// pane), whose children are given instead.
QString Kind(QAccessibleInterface& node)
{
    switch (node.role()) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    case QAccessible::Graphic:
        return node.text(QAccessible::Name).isEmpty() ? QString() : QStringLiteral("image");
    default:
        return {};
    }
}

QJsonObject Describe(QAccessibleInterface& node, const QString& kind)
{
    return {
        {QStringLiteral("id"), static_cast<qint64>(QAccessible::uniqueId(&node))},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("name"), node.text(QAccessible::Name)},
        {QStringLiteral("description"), node.text(QAccessible::Description)},
        {QStringLiteral("disabled"), static_cast<bool>(node.state().disabled)},
    };
}

struct Node {
    QJsonObject json; // what the page is told of it
    QRect rect;
    bool text = false;
};

void Collect(QAccessibleInterface& parent, std::vector<Node>& nodes)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        QAccessibleInterface* child = parent.child(i);
        if (child == nullptr || !child->isValid() || child->state().invisible)
            continue;
        const QString kind = Kind(*child);
        if (kind.isEmpty())
            Collect(*child, nodes);
        else
            nodes.push_back(
                {Describe(*child, kind), child->rect(), child->role() == QAccessible::StaticText});
    }
}

// A page is read in the order of its elements. The windows lay some texts over others: a figure
// over the gap left for it in its sentence, totals in their coloured box. Such a text is read
// right after the one it lies on, those on one text top to bottom, left to right; the others
// keep the windows' own order.
QJsonArray ReadingOrder(const std::vector<Node>& nodes)
{
    const auto area = [](const QRect& r) {
        return qint64(r.width()) * r.height();
    };
    std::vector<int> under(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].text)
            continue;
        for (size_t j = 0; j < nodes.size(); ++j) {
            const bool holds = j != i && nodes[j].text &&
                               nodes[j].rect.contains(nodes[i].rect.center()) &&
                               area(nodes[j].rect) > area(nodes[i].rect);
            if (holds && (under[i] < 0 || area(nodes[j].rect) < area(nodes[under[i]].rect)))
                under[i] = static_cast<int>(j);
        }
    }
    QJsonArray ordered;
    const auto add = [&](const auto& self, int below) -> void {
        std::vector<int> these;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (under[i] == below)
                these.push_back(static_cast<int>(i));
        if (below >= 0)
            std::stable_sort(these.begin(), these.end(), [&](int a, int b) {
                const QRect &ra = nodes[a].rect, &rb = nodes[b].rect;
                return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
            });
        for (int i : these) {
            ordered.append(nodes[i].json);
            self(self, i);
        }
    };
    add(add, -1);
    return ordered;
}

// The windows a person sees, the modal one, which takes the input, last.
std::vector<QWidget*> ShownWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::ToolTip && type != Qt::Popup)
            windows.push_back(window);
    }
    QWidget* modal = QApplication::activeModalWidget();
    std::stable_sort(windows.begin(), windows.end(),
                     [modal](QWidget* a, QWidget* b) { return a != modal && b == modal; });
    return windows;
}

void DescribeWindows()
{
    describePlanned = false;
    QWidget* modal = QApplication::activeModalWidget();
    QJsonArray windows;
    for (QWidget* window : ShownWindows()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        if (face == nullptr)
            continue;
        std::vector<Node> nodes;
        Collect(*face, nodes);
        windows.append(QJsonObject{
            {QStringLiteral("id"), static_cast<qint64>(QAccessible::uniqueId(face))},
            {QStringLiteral("name"), face->text(QAccessible::Name)},
            {QStringLiteral("dialog"), face->role() == QAccessible::Dialog || window == modal},
            {QStringLiteral("blocked"), modal != nullptr && window != modal},
            {QStringLiteral("nodes"), ReadingOrder(nodes)},
        });
    }
    AccessiblePage::ShowWindows(QJsonDocument(windows).toJson(QJsonDocument::Compact));
}

// Controls show and hide by the dozen as a window opens: the page is described once, after.
void PlanDescription()
{
    if (describePlanned)
        return;
    describePlanned = true;
    QTimer::singleShot(0, qApp, DescribeWindows);
}

void Notice(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::StateChanged:
        if (QAccessibleInterface* node = event->accessibleInterface()) {
            const QString kind = Kind(*node);
            if (!kind.isEmpty())
                AccessiblePage::UpdateNode(
                    QJsonDocument(Describe(*node, kind)).toJson(QJsonDocument::Compact));
        }
        break;
    case QAccessible::ObjectHide:
        // A window that goes may be the program's last act (Quitter Tavelo): no later turn of
        // the event loop would describe the page without it.
        if (event->object() != nullptr && event->object()->isWidgetType() &&
            static_cast<QWidget*>(event->object())->isWindow())
            DescribeWindows();
        PlanDescription();
        break;
    case QAccessible::ObjectShow:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ParentChanged:
        PlanDescription();
        break;
    default:
        break;
    }
    if (previousHandler != nullptr)
        previousHandler(event);
}

void Press(QAccessible::Id id)
{
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    if (node == nullptr || !node->isValid())
        return;
    // A modal window keeps the others' buttons from a screen reader as from the pointer.
    QWidget* modal = QApplication::activeModalWidget();
    QObject* object = node->object();
    if (modal != nullptr && object != nullptr && object->isWidgetType() &&
        static_cast<QWidget*>(object)->window() != modal)
        return;
    QAccessibleActionInterface* actions = node->actionInterface();
    const QString press = QAccessibleActionInterface::pressAction();
    if (actions != nullptr && actions->actionNames().contains(press))
        actions->doAction(press);
}

} // namespace

namespace AccessibilityBridge {

void Start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    AccessiblePage::Start(Press);
    previousHandler = QAccessible::installUpdateHandler(Notice);
    // Qt hands its controls' changes to the update handler only while accessibility is active,
    // which on the desktop the system's screen reader bridge decides. The page's twin is the
    // bridge here, always there for a screen reader that may come.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(true);
    PlanDescription();
}

} // namespace AccessibilityBridge
