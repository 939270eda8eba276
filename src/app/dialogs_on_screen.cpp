// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs_on_screen.h"

#include "platform/platform.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The toolkit's dialogs the program opens, or Qt opens from them; the properties dialog's class
// is private to Qt, and so named here rather than included.
bool IsToolkitDialog(const QWidget& widget)
{
    if (!widget.isWindow() || qobject_cast<const QDialog*>(&widget) == nullptr)
        return false;
    for (const char* name :
         {"QFileDialog", "QMessageBox", "QAbstractPrintDialog", "QPrintPropertiesDialog"})
        if (widget.inherits(name))
            return true;
    return false;
}

// The frame around window as the system draws it. Before the window manager has framed it the
// frame is not known yet, and the window it stands over, already framed, tells it.
QMargins FrameOf(const QWidget& window)
{
    const auto margins = [](const QWidget& framed) {
        const QRect frame = Platform::FrameGeometry(framed);
        const QRect inside = framed.geometry();
        return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                        frame.right() - inside.right(), frame.bottom() - inside.bottom());
    };
    const QMargins own = margins(window);
    if (!own.isNull() || window.parentWidget() == nullptr ||
        window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    return margins(*window.parentWidget()->window());
}

// Puts everything of dialog but its row of buttons into a scroll area, which can be as small as
// the screen needs, the buttons left below it where they can always be reached; false when it has
// already, or has no layout. Qt's message box sizes itself from its own layout, and is left as it
// is.
bool ScrollContents(QDialog& dialog)
{
    QLayout* layout = dialog.layout();
    if (layout == nullptr || dialog.findChild<QScrollArea*>(QStringLiteral("DialogContents"),
                                                            Qt::FindDirectChildrenOnly) != nullptr)
        return false;
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons != nullptr && layout->indexOf(buttons) >= 0)
        layout->removeWidget(buttons);
    else
        buttons = nullptr;
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    auto* contents = new QWidget;
    contents->setLayout(layout); // takes the layout from the dialog, with its widgets
    layout->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("DialogContents"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, buttons != nullptr ? margins.bottom() : 0);
    outer->setSpacing(spacing);
    outer->addWidget(scroll);
    if (buttons != nullptr) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
        row->addWidget(buttons);
        outer->addLayout(row);
    }
    outer->activate();
    return true;
}

} // namespace

void DialogsOnScreen::Install()
{
    qApp->installEventFilter(new DialogsOnScreen(qApp));
}

DialogsOnScreen::DialogsOnScreen(QObject* application)
    : QObject(application)
{
}

bool DialogsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The window manager's frame arrives with a dialog's first expose, or with the move that
    // putting the frame round it makes; moves after that are the user's.
    if ((type == QEvent::Expose || type == QEvent::Move) && watched->isWindowType()) {
        const auto* window = static_cast<QWindow*>(watched);
        for (const QPointer<QWidget>& dialog : QList(unframed_)) {
            if (dialog.isNull() || dialog->windowHandle() != window)
                continue;
            Refit(dialog);
            if (!window->frameMargins().isNull())
                unframed_.removeAll(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto& widget = static_cast<QWidget&>(*watched);
    if (!IsToolkitDialog(widget))
        return QObject::eventFilter(watched, event);
    // As it shows, before its window is mapped, the dialog is only made small enough: the
    // dialog's own show event then places it over its parent, and a message box sizes itself.
    // Where that leaves it is seen once the show is over, and again once the window manager has
    // framed it (above); later, when it grows while shown (the print dialog's options open below
    // it), it is moved back inside too.
    if (type == QEvent::Show) {
        Fit(widget, false);
        const QPointer<QWidget> dialog(&widget);
        unframed_.removeAll(nullptr);
        if (!unframed_.contains(dialog))
            unframed_.append(dialog);
        QTimer::singleShot(0, this, [this, dialog] { Refit(dialog); });
    } else if (widget.windowHandle() != nullptr && widget.windowHandle()->isVisible()) {
        Fit(widget, true);
    }
    return QObject::eventFilter(watched, event);
}

void DialogsOnScreen::Refit(const QPointer<QWidget>& dialog)
{
    if (!dialog.isNull() && dialog->isVisible())
        Fit(*dialog, true);
}

void DialogsOnScreen::Fit(QWidget& dialog, bool move)
{
    const QScreen* screen = dialog.screen();
    if (screen == nullptr || fitting_)
        return;
    fitting_ = true;
    const QRect work = screen->availableGeometry();
    const QMargins frame = FrameOf(dialog);
    const QSize room = work.size().shrunkBy(frame);
    const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
    QSize wanted = dialog.size();
    // The contents keep their width beside the scroll bar, where the screen has room for both.
    if ((least.width() > room.width() || least.height() > room.height()) &&
        !dialog.inherits("QMessageBox") && ScrollContents(static_cast<QDialog&>(dialog)))
        wanted.rwidth() +=
            dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
    const QSize size = wanted.boundedTo(room).expandedTo(dialog.minimumSize());
    if (size != dialog.size())
        dialog.resize(size);
    const QRect placed(dialog.geometry().topLeft() - QPoint(frame.left(), frame.top()),
                       size.grownBy(frame));
    if (move && !work.contains(placed)) {
        const QPoint inside(std::clamp(placed.left(), work.left(),
                                       std::max(work.left(), work.right() + 1 - placed.width())),
                            std::clamp(placed.top(), work.top(),
                                       std::max(work.top(), work.bottom() + 1 - placed.height())));
        // A move places Qt's own frame, which may differ from the system's: by the distance
        // wanted.
        dialog.move(dialog.pos() + inside - placed.topLeft());
    }
    fitting_ = false;
}
