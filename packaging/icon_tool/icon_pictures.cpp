// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QTextStream>
#include <QtEndian>

#include <cmath>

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

QImage PaddedIconOfSize(const QImage& picture, int size, const QColor& background)
{
    // A square's corners are the farthest from its centre: its side is at most the safe
    // circle's diameter over the square root of two.
    const int fitting = int(0.8 * size / std::sqrt(2.0));
    const int blocks = fitting / picture.width();
    const int side = blocks > 0 ? blocks * picture.width() : fitting;
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(background.rgb());
    QPainter painter(&icon);
    painter.drawImage((size - side) / 2, (size - side) / 2, IconOfSize(picture, side));
    return icon;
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

namespace {

void Put16(QByteArray& out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void Put32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// A picture as an icon's bitmap: its header, the colours bottom row first in blue, green, red,
// alpha order, then the mask, one bit a pixel with 1 for transparent, each row padded to four
// bytes. The header's height counts both the colours and the mask.
QByteArray BitmapOfPicture(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = source.width();
    const int maskRow = (size + 31) / 32 * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, quint32(size));
    Put32(out, quint32(2 * size));
    Put16(out, 1);  // planes
    Put16(out, 32); // bits a pixel
    Put32(out, 0);  // uncompressed
    Put32(out, quint32(size * size * 4 + maskRow * size));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0); // resolution and palette: none
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = source.pixel(x, y);
            out.append(char(qBlue(pixel)));
            out.append(char(qGreen(pixel)));
            out.append(char(qRed(pixel)));
            out.append(char(qAlpha(pixel)));
        }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(source.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray PngOfPicture(const QImage& picture)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return out;
}

} // namespace

QByteArray IcoOfPictures(const QList<QImage>& pictures)
{
    QList<QByteArray> images;
    for (const QImage& picture : pictures) {
        if (picture.isNull() || picture.width() != picture.height() || picture.width() > 256)
            return {};
        images.append(picture.width() == 256 ? PngOfPicture(picture) : BitmapOfPicture(picture));
    }
    // The directory: a header, then one entry for each picture, the pictures after it.
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, quint16(pictures.size()));
    quint32 offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        out.append(char(size == 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size == 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, quint32(images[i].size()));
        Put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}
