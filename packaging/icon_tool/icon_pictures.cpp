// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_pictures.h"

#include <QColor>
#include <QTextStream>

QImage IconOfSize(const QImage& picture, int size)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (size < source.width()) {
        // Averaging needs premultiplied colours, or transparent pixels darken the edges.
        return source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Nearest neighbour: every target pixel is the source pixel it falls in.
    return source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString SvgOfPicture(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << source.width() << "\" height=\""
        << source.height() << "\" viewBox=\"0 0 " << source.width() << ' ' << source.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < source.height(); ++y) {
        int x = 0;
        while (x < source.width()) {
            const QRgb colour = source.pixel(x, y);
            int end = x + 1;
            while (end < source.width() && source.pixel(end, y) == colour)
                ++end;
            // An XPM pixel is a colour or None, never partly transparent.
            if (qAlpha(colour) != 0) {
                out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(colour).name(QColor::HexRgb).toUpper()
                    << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return svg;
}
