// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

// What a control's caption looks like on a window's picture, read from the pixels alone: the area
// the control fills with its own colour, and the text lines inked on it.
struct CaptionPicture {
    QRect area;               // where the control's face or background is drawn
    QColor background;        // its colour
    std::vector<QRect> lines; // each text line's ink, top to bottom
    QRect ink;                // all of them

    // How many clear pixels lie between the ink and the area's edge on each side.
    int LeftMargin() const { return ink.left() - area.left(); }
    int TopMargin() const { return ink.top() - area.top(); }
    int RightMargin() const { return area.right() - ink.right(); }
    int BottomMargin() const { return area.bottom() - ink.bottom(); }
};

inline int Luminance(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// looked names where on the picture the control lies; filled says whether it fills its rectangle
// (a button's face, an opaque label) or lets the window show through. Ink within others, the
// places of the other controls over or beside it, is not its own. Lines drawn so small that they
// touch are parted where a run of ink is more than one and a half times lineHeight, if given.
inline CaptionPicture ReadCaption(const QImage& picture, QRect looked, bool filled,
                                  const std::vector<QRect>& others = {}, double lineHeight = 0)
{
    CaptionPicture read;
    const QRect region = looked & picture.rect();
    if (region.isEmpty())
        return read;
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000U];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    read.background = QColor::fromRgb(background);
    read.area = region;
    if (filled) {
        // Inside its bevel or border: from each side inwards, the first row or column of which
        // a quarter is of its own colour (text leaves more than that clear; a bevel or a border
        // leaves none). The place looked at is taken a pixel in, as a pixel more or less may be
        // the window's own colour, which a button's face can share.
        const QRect inside = region.adjusted(1, 1, -1, -1);
        const auto faceRow = [&](int y) {
            int face = 0;
            for (int x = inside.left(); x <= inside.right(); ++x)
                face += (picture.pixel(x, y) | 0xFF000000U) == background ? 1 : 0;
            return face * 4 > inside.width();
        };
        const auto faceColumn = [&](int x) {
            int face = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                face += (picture.pixel(x, y) | 0xFF000000U) == background ? 1 : 0;
            return face * 4 > inside.height();
        };
        int top = inside.top();
        int bottom = inside.bottom();
        int left = inside.left();
        int right = inside.right();
        while (top < bottom && !faceRow(top))
            ++top;
        while (bottom > top && !faceRow(bottom))
            --bottom;
        while (left < right && !faceColumn(left))
            ++left;
        while (right > left && !faceColumn(right))
            --right;
        read.area = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    // Text is black, drawn smooth: a pixel clearly darker than the background is ink.
    const int threshold = Luminance(background) * 3 / 4;
    const auto ink = [&](int x, int y) {
        if (Luminance(picture.pixel(x, y)) >= threshold)
            return false;
        return std::none_of(others.begin(), others.end(),
                            [&](const QRect& other) { return other.contains(x, y); });
    };
    const QRect& a = read.area;
    std::vector<int> inked(static_cast<std::size_t>(std::max(0, a.height())), 0);
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            inked[static_cast<std::size_t>(y - a.top())] += ink(x, y) ? 1 : 0;
    const auto inkedAt = [&](int y) {
        return inked[static_cast<std::size_t>(y - a.top())];
    };
    const auto inkOf = [&](int top, int bottom) {
        QRect box;
        for (int y = top; y <= bottom; ++y)
            for (int x = a.left(); x <= a.right(); ++x)
                if (ink(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    // Runs of inked rows, clear rows between them.
    std::vector<QRect> runs;
    int start = -1;
    for (int y = a.top(); y <= a.bottom() + 1; ++y) {
        const bool inkedRow = y <= a.bottom() && inkedAt(y) > 0;
        if (inkedRow && start < 0)
            start = y;
        if (!inkedRow && start >= 0) {
            runs.push_back(inkOf(start, y - 1));
            start = -1;
        }
    }
    // Lines a few pixels high may touch, the tail of one on the next: a run too tall for one
    // line is parted at its least inked row, a line's height from either end.
    for (std::size_t i = 0; lineHeight > 0 && i < runs.size(); ++i) {
        const QRect r = runs[i];
        if (r.height() <= 1.5 * lineHeight)
            continue;
        const int reach = static_cast<int>(0.6 * lineHeight);
        int parting = r.top() + reach;
        for (int y = parting; y <= r.bottom() - reach; ++y)
            if (inkedAt(y) < inkedAt(parting))
                parting = y;
        runs[i] = inkOf(r.top(), parting);
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    inkOf(parting + 1, r.bottom()));
        --i; // the upper part may hold two lines still
    }
    // A run far lower than the tallest is an accent or the dot of an i over its line, or the
    // tail of a g under it, which smooth edges may part from it: it joins the nearer run.
    int tallest = 0;
    for (const QRect& r : runs)
        tallest = std::max(tallest, r.height());
    const auto small = [&](const QRect& r) {
        return r.height() * 5 < tallest * 2;
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!small(runs[i]) || runs.size() == 1)
            continue;
        const int above = i > 0 ? runs[i].top() - runs[i - 1].bottom() : 1 << 20;
        const int below = i + 1 < runs.size() ? runs[i + 1].top() - runs[i].bottom() : 1 << 20;
        runs[above <= below ? i - 1 : i + 1] |= runs[i];
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
        i = static_cast<std::size_t>(-1); // from the start again: a merged run may be tall now
    }
    read.lines = runs;
    for (const QRect& line : read.lines)
        read.ink |= line;
    return read;
}
