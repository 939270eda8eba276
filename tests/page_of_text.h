// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>

// A page of dark text on white as a picture shows it, read from its pixels alone. A row between
// two lines of text is white from one edge of the page to the other, so the widest run of white
// across any row is the page's width; the page's rows are those white at its left edge, which
// text never reaches. A scroll bar beside the page begins just right of its last column.
struct PageOfText {
    int left = -1; // -1 when the picture has no white run at all
    int right = -1;
    int top = -1;
    int bottom = -1;
    int textRight = -1; // the rightmost dark pixel in the page's rows, -1 when there is none
};

inline PageOfText ReadPage(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto white = [&](int x, int y) {
        return image.pixel(x, y) == qRgb(255, 255, 255);
    };
    PageOfText page;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && white(end, y))
                ++end;
            if (end - x > page.right - page.left + 1) {
                page.left = x;
                page.right = end - 1;
            }
            x = end + 1;
        }
    if (page.left < 0)
        return page;
    for (int y = 0; y < image.height(); ++y) {
        if (!white(page.left, y))
            continue;
        if (page.top < 0)
            page.top = y;
        page.bottom = y;
        for (int x = page.right; x > page.left; --x)
            if (qGray(image.pixel(x, y)) < 128) {
                page.textRight = std::max(page.textRight, x);
                break;
            }
    }
    return page;
}
