// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how both windows come out at the scale the environment asks for (QT_SCALE_FACTOR): the
// size of each window in logical and in device pixels, and for every caption the lines it wraps
// to and the box its ink takes, as read off the painted pixels. The high-DPI test runs it at two
// scales and compares.

#include "controls/button.h"
#include "controls/label.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Text is black; faces, panels and boxes are light, and a transparent label's background is
// clear.
bool IsInk(QRgb pixel)
{
    return qAlpha(pixel) >= 128 && qGray(pixel) < 80;
}

void PrintCaption(const QString& window, QWidget* control, const QRect& area, bool wrapped,
                  const QRect& room)
{
    const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double dpr = picture.devicePixelRatio();
    const QRect device(qRound(area.left() * dpr), qRound(area.top() * dpr),
                       qRound(area.width() * dpr), qRound(area.height() * dpr));
    int left = device.right() + 1;
    int right = device.left() - 1;
    int top = device.bottom() + 1;
    int bottom = device.top() - 1;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (!IsInk(picture.pixel(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left)
        return; // nothing written
    // The ink box in logical pixels, edges included.
    const double x0 = left / dpr;
    const double x1 = (right + 1) / dpr;
    const double y0 = top / dpr;
    const double y1 = (bottom + 1) / dpr;
    // A line's ink is at least an x-height tall and every further line adds a line spacing.
    const QFontMetricsF metrics(control->font());
    const int lines =
        wrapped
            ? static_cast<int>(std::floor((y1 - y0 - metrics.xHeight()) / metrics.lineSpacing())) +
                  1
            : 1;
    const bool fits =
        x0 >= room.left() && x1 <= room.right() + 1 && y0 >= room.top() && y1 <= room.bottom() + 1;
    std::printf("caption %s/%s %d %d %.2f %.2f %.2f %.2f\n", qPrintable(window),
                qPrintable(control->objectName()), lines, fits ? 1 : 0, x0, y0, x1, y1);
}

void PrintCaptions(const QWidget& form)
{
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* button = qobject_cast<Button*>(control)) {
            if (button->text().isEmpty())
                continue;
            // Inside the bevel; the caption is laid out three pixels in from the edges.
            const QRect r = button->rect();
            PrintCaption(form.objectName(), button, r.adjusted(2, 2, -2, -2), true,
                         r.adjusted(3, 3, -3, -3));
        } else if (auto* label = qobject_cast<Label*>(control)) {
            if (label->text().isEmpty())
                continue;
            // A label clips its text at its edges: for it, the line count tells.
            PrintCaption(form.objectName(), label, label->contentsRect(), label->wordWrap(),
                         label->contentsRect());
        }
    }
}

bool PrintWindow(QWidget& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    const QSize device = form.grab().size();
    std::printf("window %s %dx%d %dx%d %.2f\n", qPrintable(form.objectName()), form.width(),
                form.height(), device.width(), device.height(),
                form.windowHandle()->devicePixelRatio());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 menu(QLatin1Char('.'));
    Form2 equivalents(QStringLiteral("1038.38"), QStringLiteral("4340.43"), QLatin1Char('.'));
    // Before showing: no button has the focus, whose dotted frame would count as ink.
    PrintCaptions(menu);
    PrintCaptions(equivalents);
    return PrintWindow(menu) && PrintWindow(equivalents) ? 0 : 1;
}
