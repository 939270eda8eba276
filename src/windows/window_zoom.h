// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <optional>

class QAction;
class QScreen;
class QWidget;

// The size a window of fixed layout is drawn at, and the keys that change it. Its normal size is
// the layout's own (scale 1), or smaller where that would not fit the work area of the window's
// screen (panels and taskbar left out), title bar included: the whole layout is then drawn
// smaller, text at the smaller size, as the window's screen and its work area change too. The
// keys zoom it in steps, never beyond the work area, and show it full screen, the layout as large
// as the screen allows, centred on the window's colour. The window keeps its fixed frame
// throughout: the zoom is the program's, not the window manager's.
class WindowZoom : public QObject {
    Q_OBJECT

public:
    // window's layout is layoutTwips at scale 1. Gives the window its normal size, centred in its
    // screen's work area, before its controls are built and it is first shown: the window draws
    // them at Scale() once they are (ScaleControls).
    WindowZoom(QWidget& window, QSize layoutTwips);

    double Scale() const { return scale_; }

    // Places the window in the middle of its screen's work area.
    void Centre();

    // "Plein écran" (F11) and "Taille normale" (Ctrl+0), for the window's meal menu. Empty where
    // the system fits and zooms the windows itself (a browser page).
    QList<QAction*> MenuActions() const { return menuActions_; }

    // The scale a window of layoutTwips, to be opened beside one drawn at scale, is drawn at: the
    // same, or the largest that fits the work area of that window's screen.
    static double ScaleBeside(const QWidget& window, QSize layoutTwips, double scale);

    // Places another window, before it is shown, centred over this one and inside the work area,
    // its frame taken to be this one's when windowed, while this one is zoomed or full screen:
    // the window manager would put it in a corner of it. At the normal size it leaves the other
    // where the window manager places a new window.
    void CentreOver(QWidget& other) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       void (WindowZoom::*run)());
    void ZoomIn();
    void ZoomOut();
    void NormalSize();
    void ToggleFullScreen();
    void LeaveFullScreen();

    // Windowed, at that scale: centred where the window was, inside the work area.
    void ShowAt(double scale);
    // The layout as large as the full-screen window allows, centred in it.
    void FillWindow();
    // The screen or its work area changed, or the window was framed: the normal size is fitted
    // again, and the window kept inside the work area.
    void Refit();
    void ScreenChanged(QScreen* screen);
    void FollowScreen(QScreen* screen);
    void KeepInWorkArea();
    // A move places Qt's own idea of the frame, which may differ from the system's: the window
    // is moved by the distance between the system's frame and that corner.
    void MoveFrameTo(QPoint corner);
    void Draw(double scale, QPoint origin);

    QSize ClientSize(double scale) const;
    // What the frame adds around the client area: as the system draws it now, or the last seen
    // where it has none just now (full screen, or a title bar not yet drawn again after it).
    QMargins Frame() const;
    // The largest scale, at most most, at which the window fits its work area, title bar included.
    double Fitting(double most) const;

    QWidget& window_;
    const QSize layoutTwips_;
    double scale_ = 1.0;
    double normal_ = 1.0;   // the normal size's scale on the window's screen now
    double windowed_ = 1.0; // the scale before full screen
    QPoint windowedAt_;     // and where the client area was
    // Where the frame was at the normal size, before the zoom left it.
    std::optional<QPoint> home_;
    mutable QMargins frame_; // the last frame seen
    QMargins framedBy_;      // the frame the window was last fitted with
    bool fullScreen_ = false;
    bool refitting_ = false; // moving or resizing the window sends events back here
    QList<QAction*> menuActions_;
    QAction* leave_ = nullptr; // Escape, while full screen
    QPointer<QScreen> screen_; // whose work area is followed
};
