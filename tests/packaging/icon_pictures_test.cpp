// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage Xpm()
{
    const QImage picture(QStringLiteral(TAVELO_XPM), "XPM");
    EXPECT_EQ(picture.size(), QSize(32, 32));
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// Four by three: a run that fills a row, runs that end at the row's end, transparent pixels
// between and around runs.
QImage Small()
{
    const QRgb none = 0, red = 0xffff0000, blue = 0xff0000ff;
    const QRgb pixels[3][4] = {
        {red, red, red, red},
        {none, blue, blue, none},
        {blue, none, red, red},
    };
    QImage picture(4, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    return picture;
}

struct Rect {
    QRect area;
    QRgb colour;
};

// The rectangles of the SVG, in document order, after checking its frame.
std::vector<Rect> RectsOf(const QString& svg, QSize size)
{
    std::vector<Rect> rects;
    QXmlStreamReader reader(svg);
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("svg")) {
            EXPECT_EQ(reader.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
            EXPECT_EQ(a.value(QLatin1String("viewBox")),
                      QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
            continue;
        }
        EXPECT_EQ(reader.name(), QLatin1String("rect"));
        const QColor colour(a.value(QLatin1String("fill")).toString());
        EXPECT_TRUE(colour.isValid()) << a.value(QLatin1String("fill")).toString().toStdString();
        rects.push_back(
            {QRect(a.value(QLatin1String("x")).toInt(), a.value(QLatin1String("y")).toInt(),
                   a.value(QLatin1String("width")).toInt(),
                   a.value(QLatin1String("height")).toInt()),
             colour.rgba()});
        reader.skipCurrentElement();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rects;
}

// The SVG, drawn on its own grid, is the picture; and no two rectangles could be one.
void ExpectSvgIsPicture(const QImage& picture)
{
    const std::vector<Rect> rects = RectsOf(SvgOfPicture(picture), picture.size());
    QImage drawn(picture.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].area.height(), 1);
        EXPECT_GE(rects[i].area.width(), 1);
        painter.fillRect(rects[i].area, QColor::fromRgba(rects[i].colour));
        if (i > 0 && rects[i - 1].area.y() == rects[i].area.y() &&
            rects[i - 1].area.right() + 1 == rects[i].area.x()) {
            EXPECT_NE(rects[i - 1].colour, rects[i].colour)
                << "a run split in two at x " << rects[i].area.x();
        }
    }
    painter.end();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            EXPECT_EQ(drawn.pixel(x, y), qAlpha(want) == 0 ? 0u : want) << x << "," << y;
        }
}

TEST(Icon, SvgDrawsOneRectangleForEachRunOfTheSmallPicture)
{
    const std::vector<Rect> rects = RectsOf(SvgOfPicture(Small()), QSize(4, 3));
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0].area, QRect(0, 0, 4, 1));
    EXPECT_EQ(rects[1].area, QRect(1, 1, 2, 1));
    EXPECT_EQ(rects[2].area, QRect(0, 2, 1, 1));
    EXPECT_EQ(rects[3].area, QRect(2, 2, 2, 1));
    ExpectSvgIsPicture(Small());
}

TEST(Icon, SvgIsTheXpmPicture)
{
    ExpectSvgIsPicture(Xpm());
}

// Every pixel of a large icon is the source pixel it falls in: whole blocks, no new colour.
TEST(Icon, LargeIconsAreTheXpmInBlocks)
{
    const QImage xpm = Xpm();
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(xpm.pixel(x, y));
    for (const int size : {32, 48, 64, 128, 256}) {
        const QImage icon = IconOfSize(xpm, size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                wrong += pixel != xpm.pixel(x * 32 / size, y * 32 / size);
                wrong += !colours.contains(pixel);
            }
        EXPECT_EQ(wrong, 0) << size << " px";
    }
    // At 64 px each source pixel is a 2 x 2 block: the straw's white pixel at (27, 1).
    const QImage icon = IconOfSize(xpm, 64);
    for (const QPoint p : {QPoint(54, 2), QPoint(55, 2), QPoint(54, 3), QPoint(55, 3)})
        EXPECT_EQ(icon.pixel(p), 0xffffffffu) << p.x() << "," << p.y();
    EXPECT_EQ(icon.pixel(56, 2), 0xff000000u);
}

// Small icons are resampled: a pixel whose whole source area is transparent stays so, and one
// whose whole source area is opaque stays opaque.
TEST(Icon, SmallIconsKeepTransparentAndOpaqueAreas)
{
    const QImage xpm = Xpm();
    const QImage icon = IconOfSize(xpm, 16);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    int checked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int opaque = 0;
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                opaque += qAlpha(xpm.pixel(2 * x + d.x(), 2 * y + d.y())) == 255;
            if (opaque == 0 || opaque == 4) {
                EXPECT_EQ(qAlpha(icon.pixel(x, y)), opaque == 0 ? 0 : 255) << x << "," << y;
                ++checked;
            }
        }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(IconOfSize(xpm, 24).size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(IconOfSize(xpm, 24).pixel(0, 0)), 0);
}

// Byte by byte: the optimiser cannot see that a picture cut from the icon is never Qt's shared
// empty array, and warns of a read past it.
quint32 Le32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = 3; i >= 0; --i)
        value = value << 8U | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// The Windows icon holds each size, in order, as the picture at that size: read back by Qt's own
// reader, whose code Windows' format shares; the sizes below 256 as bitmaps whose mask is set
// exactly where the picture is transparent, 256 as a PNG.
TEST(Icon, WindowsIconHoldsThePictureAtEachSize)
{
    const QList<int> sizes = {16, 24, 32, 48, 64, 256};
    QList<QImage> pictures;
    for (const int size : sizes)
        pictures.append(IconOfSize(Xpm(), size));
    QByteArray ico = IcoOfPictures(pictures);
    ASSERT_GT(ico.size(), 6 + 16 * sizes.size());
    EXPECT_EQ(qFromLittleEndian<quint16>(ico.constData() + 2), 1); // an icon
    EXPECT_EQ(qFromLittleEndian<quint16>(ico.constData() + 4), sizes.size());

    QBuffer buffer(&ico);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        const qsizetype entry = 6 + 16 * i;
        EXPECT_EQ(quint8(ico[entry]), size == 256 ? 0 : size);
        const quint32 length = Le32(ico, entry + 8), offset = Le32(ico, entry + 12);
        ASSERT_LE(qsizetype(offset + length), ico.size());
        const QByteArray image = ico.mid(offset, length);
        if (size == 256) {
            EXPECT_TRUE(image.startsWith("\x89PNG")) << size;
        } else {
            ASSERT_EQ(Le32(image, 0), 40u) << size;
            EXPECT_EQ(Le32(image, 8), quint32(2 * size)) << "colours and mask";
            // The mask's rows, bottom first, after the colours.
            const int row = (size + 31) / 32 * 4;
            ASSERT_EQ(image.size(), 40 + size * size * 4 + row * size) << size;
            int wrong = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const char byte = image[40 + size * size * 4 + (size - 1 - y) * row + x / 8];
                    const bool masked = (byte & (0x80 >> (x % 8))) != 0;
                    wrong += masked != (qAlpha(pictures[i].pixel(x, y)) == 0);
                }
            EXPECT_EQ(wrong, 0) << size << " px";
        }

        ASSERT_TRUE(reader.jumpToImage(int(i)));
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(read.size(), QSize(size, size)) << reader.errorString().toStdString();
        const QImage want = pictures[i].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                wrong += read.pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(wrong, 0) << size << " px";
    }
}

TEST(Icon, WindowsIconTakesOnlySquarePicturesUpTo256)
{
    const QImage xpm = Xpm();
    for (const QImage& wrong : {QImage(), xpm.copy(0, 0, 32, 16), IconOfSize(xpm, 257)})
        EXPECT_TRUE(IcoOfPictures({IconOfSize(xpm, 16), wrong}).isEmpty()) << wrong.width();
}

// A padded icon is opaque, its picture whole inside the safe circle (40 % of the size around the
// centre) that any shape a platform cuts keeps, centred on the background, and from twice the
// picture's size made of whole blocks of its pixels, the largest that fit.
TEST(Icon, PaddedIconsKeepThePictureInsideTheSafeCircle)
{
    const QImage xpm = Xpm();
    const QColor background(0xff, 0xe0, 0xc0);
    struct Case {
        int size;
        int side; // the picture's, in the icon
    };
    for (const Case c : {Case{512, 288}, Case{192, 96}, Case{180, 96}, Case{48, 27}}) {
        const QImage icon = PaddedIconOfSize(xpm, c.size, background);
        ASSERT_EQ(icon.size(), QSize(c.size, c.size));
        const int offset = (c.size - c.side) / 2;
        int outside = 0, translucent = 0, elsewhere = 0, wrong = 0, art = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                translucent += qAlpha(pixel) != 255;
                if (pixel == background.rgb())
                    continue;
                ++art;
                outside +=
                    std::hypot(x + 0.5 - c.size / 2.0, y + 0.5 - c.size / 2.0) > 0.4 * c.size;
                const int u = x - offset, v = y - offset;
                elsewhere += u < 0 || v < 0 || u >= c.side || v >= c.side;
                if (c.side % 32 == 0 && u >= 0 && v >= 0 && u < c.side && v < c.side)
                    wrong += pixel != xpm.pixel(u * 32 / c.side, v * 32 / c.side);
            }
        EXPECT_EQ(translucent, 0) << c.size << " px";
        EXPECT_EQ(outside, 0) << c.size << " px";
        EXPECT_EQ(elsewhere, 0) << c.size << " px";
        EXPECT_EQ(wrong, 0) << c.size << " px";
        // The picture's opaque pixels, each a block of (side / 32)² at least, all drawn.
        EXPECT_GE(art, 600 * (c.side / 32) * (c.side / 32)) << c.size << " px";
    }
}

} // namespace
