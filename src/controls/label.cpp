// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include "fonts.h"
#include "plain_border.h"
#include "pointer.h"
#include "text_as_at_one.h"
#include "twips.h"
#include "vb_colour.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

Label::Label(const ControlRow& row, QWidget* parent)
    : QLabel(parent)
    , left_(static_cast<float>(row.left))
    , top_(static_cast<float>(row.top))
    , width_(static_cast<float>(row.width))
    , height_(static_cast<float>(row.height))
    , autoSize_((row.flags & ControlFlag::AutoSize) != 0)
    , bordered_((row.flags & ControlFlag::Border) != 0)
    , font_(row.font)
{
    PointerStaysHere(*this);
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignTop |
                 ((row.flags & ControlFlag::Centred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft));
    setWordWrap((row.flags & ControlFlag::WordWrap) != 0);
    // The border is painted here rather than as a frame; the text keeps clear of it.
    if (bordered_)
        setContentsMargins(1, 1, 1, 1);
    if (row.background != Transparent) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, VbColour(row.background));
        setPalette(colours);
        setAutoFillBackground(true);
    }
    if (row.font != FontChoice::Window)
        setFont(MakeFont(row.font));
    fontAtOne_ = font();
    setText(QString::fromUtf8(row.caption));
    FitToText();
    Place();
}

void Label::SetCaption(const QString& caption)
{
    setText(caption);
    if (autoSize_) {
        FitToText();
        Place();
    }
}

void Label::SetLeftTwips(float left)
{
    left_ = left;
    Place();
}

void Label::SetWidthTwips(float width)
{
    width_ = width;
    Place();
}

void Label::SetScale(double scale, QPoint origin)
{
    scale_ = scale;
    origin_ = origin;
    if (font_ != FontChoice::Window)
        setFont(MakeFont(font_, scale));
    if (bordered_) {
        const int line = LineWidth(scale);
        setContentsMargins(line, line, line, line);
    }
    FitToText();
    Place();
}

void Label::FitToText()
{
    if (!autoSize_)
        return;
    // The size the text takes at scale 1, which the label keeps at every scale: it draws the text
    // as laid out at 1 (DrawTextAsAtOne), and the window scales the rest of its layout alike.
    const QFontMetrics metrics(fontAtOne_);
    const int frame = bordered_ ? 2 : 0;
    if (wordWrap()) {
        // Keeps its width; the height follows the wrapped text.
        const int width = TwipsRect(left_, 0, width_, 0).width() - frame;
        const QRect bounds = metrics.boundingRect(
            QRect(0, 0, width, 1 << 20), static_cast<int>(alignment()) | Qt::TextWordWrap, text());
        height_ = static_cast<float>((bounds.height() + frame) * TwipsPerPixel);
    } else {
        width_ = static_cast<float>((metrics.horizontalAdvance(text()) + frame) * TwipsPerPixel);
        height_ = static_cast<float>((metrics.height() + frame) * TwipsPerPixel);
    }
}

void Label::Place()
{
    // The right edge comes from the single-precision sum, the very number a segment laid after
    // this one takes as its left edge: neighbours then meet on the same pixel.
    const float right = left_ + std::max(width_, 0.0F);
    const int x = TwipsToPixels(left_, scale_);
    const int y = TwipsToPixels(top_, scale_);
    int width = TwipsToPixels(right, scale_) - x;
    int height = TwipsToPixels(top_ + height_, scale_) - y;
    if (autoSize_ && scale_ != 1.0) {
        // Its size is its text's, which rounding down would cut at the scale: a pixel more of
        // a label that shows only its text is never seen.
        width = static_cast<int>(std::ceil(right * scale_ / TwipsPerPixel)) - x;
        height = static_cast<int>(std::ceil((top_ + height_) * scale_ / TwipsPerPixel)) - y;
    }
    setGeometry(origin_.x() + x, origin_.y() + y, width, height);
}

void Label::paintEvent(QPaintEvent* event)
{
    // Under the text, as a frame would lie.
    if (bordered_) {
        QPainter painter(this);
        DrawPlainBorder(painter, rect(), palette().color(foregroundRole()), scale_);
    }
    if (scale_ == 1.0 || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int frame = bordered_ ? 2 : 0;
    const QSize atOne = TwipsRect(left_, top_, width_, height_).size() - QSize(frame, frame);
    DrawTextAsAtOne(painter, contentsRect(), atOne, scale_, fontAtOne_,
                    static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
}
