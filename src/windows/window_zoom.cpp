// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_zoom.h"

#include "controls/form_builder.h"
#include "controls/twips.h"
#include "core/window_scale.h"
#include "platform/platform.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The largest a zoom goes, whatever the screen: text about 40 pixels high.
constexpr double LargestZoom = 5.0;

QList<QKeySequence> WithoutRepeats(QList<QKeySequence> keys)
{
    // One action given the same keys twice takes neither: Qt finds them ambiguous.
    QList<QKeySequence> once;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !once.contains(key))
            once.append(key);
    return once;
}

QList<QKeySequence> Keys(QKeySequence::StandardKey standard, std::initializer_list<int> more)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const int key : more)
        keys.append(QKeySequence(key));
    return WithoutRepeats(keys);
}

WindowScale::Size SizeOf(QSize size)
{
    return {static_cast<double>(size.width()), static_cast<double>(size.height())};
}

WindowScale::Size LayoutPixels(QSize layoutTwips)
{
    return {layoutTwips.width() / TwipsPerPixel, layoutTwips.height() / TwipsPerPixel};
}

const QScreen* ScreenOf(const QWidget& window)
{
    if (const QScreen* screen = window.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// What the frame adds around the client area: known once the window manager has framed the
// window, nothing before.
WindowScale::Size FrameOf(const QWidget& window)
{
    if (!window.isVisible())
        return {};
    return SizeOf(Platform::FrameGeometry(window).size() - window.geometry().size());
}

} // namespace

WindowZoom::WindowZoom(QWidget& window, QSize layoutTwips)
    : QObject(&window)
    , window_(window)
    , layoutTwips_(layoutTwips)
{
    if (Platform::ScalesWindows()) {
        const int ctrl = Qt::CTRL;
        const int keypad = Qt::KeypadModifier;
        menuActions_ = {AddAction(QStringLiteral("Plein écran"),
                                  WithoutRepeats({QKeySequence(Qt::Key_F11)}),
                                  &WindowZoom::ToggleFullScreen),
                        AddAction(QStringLiteral("Taille normale"),
                                  WithoutRepeats({QKeySequence(ctrl | Qt::Key_0),
                                                  QKeySequence(ctrl | keypad | Qt::Key_0)}),
                                  &WindowZoom::NormalSize)};
        // Plus as keyboards type it: on its own key, with Shift over "=", and on the keypad. Not
        // Ctrl+Shift+= as well: Shift and "=" come as plus, which the system also offers as
        // Ctrl+Shift+=, and a press that two of the keys match is ambiguous and does nothing.
        AddAction(QString(),
                  Keys(QKeySequence::ZoomIn, {ctrl | Qt::Key_Plus, ctrl | Qt::SHIFT | Qt::Key_Plus,
                                              ctrl | Qt::Key_Equal, ctrl | keypad | Qt::Key_Plus}),
                  &WindowZoom::ZoomIn);
        AddAction(
            QString(),
            Keys(QKeySequence::ZoomOut, {ctrl | Qt::Key_Minus, ctrl | keypad | Qt::Key_Minus}),
            &WindowZoom::ZoomOut);
        leave_ = AddAction(QString(), {QKeySequence(Qt::Key_Escape)}, &WindowZoom::LeaveFullScreen);
        leave_->setEnabled(false);
        normal_ = Fitting(1.0);
        window.installEventFilter(this);
    }
    scale_ = normal_;
    windowed_ = normal_;
    Platform::HoldFixedSize(window, ClientSize(scale_));
}

void WindowZoom::Centre()
{
    if (const QScreen* screen = ScreenOf(window_))
        window_.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window_.size(),
                                                screen->availableGeometry()));
}

double WindowZoom::ScaleBeside(const QWidget& window, QSize layoutTwips, double scale)
{
    if (!Platform::ScalesWindows())
        return scale;
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return scale;
    return std::min(scale, WindowScale::Fitting(LayoutPixels(layoutTwips), FrameOf(window),
                                                SizeOf(screen->availableGeometry().size()), scale));
}

QAction* WindowZoom::AddAction(const QString& text, const QList<QKeySequence>& keys,
                               void (WindowZoom::*run)())
{
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action); // its keys work while the window is active
    return action;
}

QSize WindowZoom::ClientSize(double scale) const
{
    return {TwipsToPixels(layoutTwips_.width(), scale),
            TwipsToPixels(layoutTwips_.height(), scale)};
}

double WindowZoom::Fitting(double most) const
{
    const QScreen* screen = ScreenOf(window_);
    if (screen == nullptr)
        return most;
    const QMargins frame = Frame();
    return WindowScale::Fitting(
        LayoutPixels(layoutTwips_),
        SizeOf({frame.left() + frame.right(), frame.top() + frame.bottom()}),
        SizeOf(screen->availableGeometry().size()), most);
}

QMargins WindowZoom::Frame() const
{
    if (window_.isVisible() && !fullScreen_) {
        const QRect frame = Platform::FrameGeometry(window_);
        const QRect client = window_.geometry();
        const QMargins now(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
        if (!now.isNull())
            frame_ = now;
    }
    return frame_;
}

void WindowZoom::Draw(double scale, QPoint origin)
{
    ScaleControls(&window_, scale, origin);
    scale_ = scale;
}

void WindowZoom::ZoomIn()
{
    if (!fullScreen_)
        ShowAt(WindowScale::ZoomedIn(scale_, Fitting(LargestZoom)));
}

void WindowZoom::ZoomOut()
{
    if (!fullScreen_)
        ShowAt(WindowScale::ZoomedOut(scale_));
}

void WindowZoom::NormalSize()
{
    LeaveFullScreen();
    ShowAt(normal_);
}

void WindowZoom::ToggleFullScreen()
{
    if (fullScreen_) {
        LeaveFullScreen();
        return;
    }
    fullScreen_ = true;
    windowed_ = scale_;
    windowedAt_ = window_.geometry().topLeft();
    leave_->setEnabled(true);
    Platform::SetFullScreen(window_, true, ClientSize(scale_));
    FillWindow();
}

void WindowZoom::LeaveFullScreen()
{
    if (!fullScreen_)
        return;
    fullScreen_ = false;
    leave_->setEnabled(false);
    Draw(windowed_, {});
    refitting_ = true;
    Platform::SetFullScreen(window_, false, ClientSize(windowed_));
    // Giving the window its fixed size again asks for its size at the full-screen window's
    // position, which a window manager may grant after it has put the window back. The client's
    // place is asked for, not the frame's: the frame's margins are those of full screen, none.
    window_.setGeometry(QRect(windowedAt_, ClientSize(windowed_)));
    refitting_ = false;
}

void WindowZoom::ShowAt(double scale)
{
    if (scale == scale_)
        return;
    if (scale_ == normal_ && !home_ && window_.isVisible())
        home_ = Platform::FrameGeometry(window_).topLeft();
    const QPoint centre = window_.frameGeometry().center();
    refitting_ = true;
    Draw(scale, {});
    Platform::HoldFixedSize(window_, ClientSize(scale));
    QRect frame = window_.frameGeometry();
    frame.moveCenter(centre);
    window_.move(frame.topLeft());
    refitting_ = false;
    // Back at the normal size, back where the zoom found it: steps centred on the window's
    // middle drift by the pixels each rounds away, and a step cut short by the work area moves it.
    if (scale == normal_ && home_)
        MoveFrameTo(*home_);
    if (scale == normal_)
        home_.reset();
    KeepInWorkArea();
}

void WindowZoom::FillWindow()
{
    const QSize area = window_.size();
    const WindowScale::Size layout = LayoutPixels(layoutTwips_);
    const double scale = std::min(area.width() / layout.width, area.height() / layout.height);
    const QSize client = ClientSize(scale);
    Draw(scale, {(area.width() - client.width()) / 2, (area.height() - client.height()) / 2});
}

void WindowZoom::KeepInWorkArea()
{
    const QScreen* screen = ScreenOf(window_);
    if (screen == nullptr || !window_.isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = Platform::FrameGeometry(window_);
    if (area.contains(frame))
        return;
    // The title bar first: a frame larger than the area keeps its top left corner inside it.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    MoveFrameTo({x, y});
}

void WindowZoom::MoveFrameTo(QPoint corner)
{
    refitting_ = true;
    window_.move(window_.pos() + corner - Platform::FrameGeometry(window_).topLeft());
    refitting_ = false;
}

void WindowZoom::CentreOver(QWidget& other) const
{
    const QScreen* screen = ScreenOf(window_);
    const bool normal = !fullScreen_ && scale_ == normal_;
    if (normal || !Platform::ScalesWindows() || screen == nullptr || !window_.isVisible())
        return;
    const QMargins frame = Frame();
    QRect outer = QRect(QPoint(), other.size()).marginsAdded(frame);
    outer.moveCenter(Platform::FrameGeometry(window_).center());
    const QRect area = screen->availableGeometry();
    // The title bar first, as for this window.
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    other.setGeometry(outer.marginsRemoved(frame));
}

void WindowZoom::Refit()
{
    // A state the desktop gave is the platform's to undo (Platform::HoldFixedSize); the normal
    // size is fitted again once it is back.
    constexpr Qt::WindowStates Given =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (fullScreen_ || refitting_ || !window_.isVisible() || (window_.windowState() & Given))
        return;
    const bool atNormal = scale_ == normal_;
    normal_ = Fitting(1.0);
    const double fits = Fitting(LargestZoom);
    if (atNormal)
        ShowAt(normal_);
    else if (scale_ > fits)
        ShowAt(fits);
    KeepInWorkArea();
}

void WindowZoom::ScreenChanged(QScreen* screen)
{
    FollowScreen(screen);
    Refit();
}

void WindowZoom::FollowScreen(QScreen* screen)
{
    if (screen == screen_)
        return;
    if (screen_ != nullptr)
        disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    if (screen != nullptr)
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowZoom::Refit);
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* const handle = window_.windowHandle();
    if (handle != nullptr && watched == handle) {
        // The window manager's frame arrives with the window's first expose, or with the move
        // that putting the frame round it makes: the window fits again once it is known, and
        // moves after that are the user's or the desktop's.
        if ((event->type() == QEvent::Expose || event->type() == QEvent::Move) &&
            handle->frameMargins() != framedBy_) {
            framedBy_ = handle->frameMargins();
            if (!framedBy_.isNull())
                handle->removeEventFilter(this);
            Refit();
        }
        return false;
    }
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* handle = window_.windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &WindowZoom::ScreenChanged,
                    Qt::UniqueConnection);
            FollowScreen(handle->screen());
            handle->removeEventFilter(this);
            handle->installEventFilter(this);
        }
        // Once the show is over; again when the window manager has framed the window (above).
        QMetaObject::invokeMethod(this, &WindowZoom::Refit, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        if (fullScreen_)
            FillWindow();
        break;
    default:
        break;
    }
    return false;
}
