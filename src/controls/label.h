// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layouts/control_row.h"

#include <QFont>
#include <QLabel>
#include <QPoint>

// A passive text area: opaque or transparent, with an optional single-line border, left or
// centred text from the top edge, and automatic sizing. It owns its whole rectangle for pointer
// events, transparent or not (see PointerStaysHere), so movement over it never reaches the
// window as background movement. Its left edge and width are kept in single-precision twips, as
// they were set.
class Label : public QLabel {
    Q_OBJECT

public:
    Label(const ControlRow& row, QWidget* parent);

    void SetCaption(const QString& caption);

    float LeftTwips() const { return left_; }
    float WidthTwips() const { return width_; }
    void SetLeftTwips(float left);
    void SetWidthTwips(float width);

    // Draws the label at the window's scale, its layout's origin at origin in the window. A label
    // without a font of its own takes the window's, which the window scales itself.
    void SetScale(double scale, QPoint origin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToText();
    void Place();

    float left_;
    float top_;
    float width_;
    float height_;
    bool autoSize_;
    bool bordered_;
    FontChoice font_;
    // Its font at scale 1, as it was built: the one its text is laid out in at every scale.
    QFont fontAtOne_;
    double scale_ = 1.0;
    QPoint origin_;
};
