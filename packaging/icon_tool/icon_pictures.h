// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// The desktop's icons, all made from the one pixel picture the windows wear.

// The picture at size x size pixels. From its own size up, every pixel becomes a block of the
// nearest source pixel, so the larger icons are the same picture with crisp edges; below it, the
// picture is resampled.
QImage IconOfSize(const QImage& picture, int size);

// The picture on an opaque square of background, for a platform that cuts an icon to its own
// shape (a web app's "maskable" icon, a tablet's home screen): the picture lies whole inside the
// circle of 40 % of size around the centre, the safe zone every shape keeps, at the largest whole
// number of pixels for each of its own that fits there, so that it stays as crisp as
// IconOfSize's; resampled only when not even one fits.
QImage PaddedIconOfSize(const QImage& picture, int size, const QColor& background);

// The picture as an SVG document on a grid of its own pixels: one rectangle for each run of
// same-coloured pixels along a row. Transparent pixels draw nothing.
QString SvgOfPicture(const QImage& picture);

// The pictures, square and at most 256 pixels, as one Windows icon file (.ico), in the order
// given. Windows picks the size it needs from them. Up to 255 pixels a picture is a 32-bit bitmap
// with its transparency mask, as every Windows reads it; at 256 it is a PNG, as Windows has read
// it since Vista, which keeps the file small.
QByteArray IcoOfPictures(const QList<QImage>& pictures);
