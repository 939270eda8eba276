// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_bridge.h"

#include "accessible_page.h"
#include "controls/menu_list.h"
#include "spoken_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
bool describePlanned = false;

// How many of each menu list's lines the page holds, by the list's accessible id. The list only
// grows by a line or empties, and the page follows it so, line by line: a press costs the same
// with ten thousand lines as with ten.
QHash<QAccessible::Id, int> mirroredLines;

// What the last action changed, which one sentence tells once it has done all it does.
struct Changes {
    bool planned = false;
    QPointer<MenuList> list; // the menu list, changed
    int linesBefore = 0;
    QPointer<QWidget> opened; // the equivalents window, shown
    bool closed = false;      // the equivalents window, gone
};
Changes changes;

const QString EquivalentsWindow = QStringLiteral("Form2");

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
    case QAccessible::MenuItem:
        return QStringLiteral("menuitem");
    default:
        return {};
    }
}

// A text as it is read: a figure with its unit.
QString SpokenName(QAccessibleInterface& node)
{
    const QString name = node.text(QAccessible::Name);
    const QObject* object = node.object();
    if (object == nullptr || !object->isWidgetType())
        return name;
    return SpokenText::WithUnit(static_cast<const QWidget*>(object)->window()->objectName(),
                                object->objectName(), name);
}

QJsonObject Describe(QAccessibleInterface& node, const QString& kind)
{
    const QAccessible::Id id = QAccessible::uniqueId(&node);
    QJsonObject json{
        {QStringLiteral("id"), static_cast<qint64>(id)},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("description"), node.text(QAccessible::Description)},
        {QStringLiteral("disabled"), static_cast<bool>(node.state().disabled)},
    };
    if (const auto* list = qobject_cast<const MenuList*>(node.object())) {
        // Its whole text only where the page does not hold it yet.
        json[QStringLiteral("kind")] = QStringLiteral("list");
        const auto mirrored = mirroredLines.constFind(id);
        if (mirrored == mirroredLines.cend() || *mirrored != list->LineCount()) {
            json[QStringLiteral("name")] = list->Text();
            mirroredLines.insert(id, list->LineCount());
        }
    } else {
        json[QStringLiteral("name")] = SpokenName(node);
    }
    return json;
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

// The windows a person sees, the modal one, which takes the input, last. Of the popups, the
// menus: a tooltip says again what the page already describes.
std::vector<QWidget*> ShownWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        const bool popup = type == Qt::ToolTip || type == Qt::Popup;
        if (window->isVisible() && (!popup || qobject_cast<QMenu*>(window) != nullptr))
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
        // A menu opened over the modal window is that window's own.
        const bool menu = face->role() == QAccessible::PopupMenu;
        windows.append(QJsonObject{
            {QStringLiteral("id"), static_cast<qint64>(QAccessible::uniqueId(face))},
            {QStringLiteral("name"), face->text(QAccessible::Name)},
            {QStringLiteral("dialog"), face->role() == QAccessible::Dialog || window == modal},
            {QStringLiteral("menu"), menu},
            {QStringLiteral("blocked"), modal != nullptr && window != modal && !menu},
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

// A control's text, by its objectName, as a screen reader reads it.
QString TextOf(const QWidget& window, const QString& control)
{
    auto* widget = window.findChild<QWidget*>(control);
    QAccessibleInterface* face =
        widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The one sentence for what the last action did, if it did what a person is to be told.
QString Sentence(const Changes& changed)
{
    if (changed.opened != nullptr) {
        const QWidget& window = *changed.opened;
        return SpokenText::EquivalentsOpened(
            TextOf(window, QStringLiteral("LblKCal")), TextOf(window, QStringLiteral("Hdormir")),
            TextOf(window, QStringLiteral("Mdormir")), TextOf(window, QStringLiteral("Hmarche")),
            TextOf(window, QStringLiteral("Mmarche")));
    }
    if (changed.closed)
        return SpokenText::EquivalentsClosed();
    if (changed.list != nullptr) {
        const MenuList& list = *changed.list;
        if (list.IsEmpty())
            return SpokenText::MenuEmptied();
        if (list.LineCount() > changed.linesBefore)
            return SpokenText::FoodListed(list.LastLine(),
                                          TextOf(*list.window(), QStringLiteral("LblKCal")));
    }
    return {};
}

void Announce()
{
    const QString sentence = Sentence(std::exchange(changes, {}));
    if (!sentence.isEmpty())
        AccessiblePage::Announce(sentence);
}

// An action changes many controls, one after the other: it is told once it has returned.
void PlanAnnouncement()
{
    if (changes.planned)
        return;
    changes.planned = true;
    QTimer::singleShot(0, qApp, Announce);
}

// The list grew by a line or emptied: the page does so too, and is told whole otherwise.
void ListChanged(MenuList& list, QAccessible::Id id)
{
    const auto mirrored = mirroredLines.find(id);
    if (mirrored == mirroredLines.end())
        return; // not shown yet: the window's description will give it
    const int before = *mirrored;
    const int now = list.LineCount();
    QJsonObject change{{QStringLiteral("id"), static_cast<qint64>(id)}};
    if (now == 0)
        change[QStringLiteral("clear")] = true;
    else if (now == before + 1)
        change[QStringLiteral("append")] = list.LastLine() + QLatin1Char('\n');
    else
        change[QStringLiteral("name")] = list.Text();
    *mirrored = now;
    AccessiblePage::UpdateNode(QJsonDocument(change).toJson(QJsonDocument::Compact));
    if (changes.list == nullptr) {
        changes.list = &list;
        changes.linesBefore = before;
    }
    PlanAnnouncement();
}

// The equivalents window shown or gone.
void WindowShown(QObject* object, bool shown)
{
    if (object == nullptr || !object->isWidgetType() || object->objectName() != EquivalentsWindow)
        return;
    auto* window = static_cast<QWidget*>(object);
    if (!window->isWindow())
        return;
    if (shown)
        changes.opened = window;
    else
        changes.closed = true;
    PlanAnnouncement();
}

void Notice(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::NameChanged:
        if (auto* list = qobject_cast<MenuList*>(event->object())) {
            if (QAccessibleInterface* node = event->accessibleInterface())
                ListChanged(*list, QAccessible::uniqueId(node));
            break;
        }
        [[fallthrough]];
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
        WindowShown(event->object(), false);
        break;
    case QAccessible::ObjectShow:
        PlanDescription();
        WindowShown(event->object(), true);
        break;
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
    // A menu's entry: as a click on it, the menu goes and the entry's action runs.
    if (auto* action = qobject_cast<QAction*>(node->object())) {
        QAccessibleInterface* owner = node->parent();
        auto* menu = owner != nullptr ? qobject_cast<QMenu*>(owner->object()) : nullptr;
        if (menu == nullptr || !action->isEnabled())
            return;
        menu->close();
        action->trigger();
        return;
    }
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
