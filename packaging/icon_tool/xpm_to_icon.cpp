// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes the program's XPM picture as the desktop's icons, so the XPM stays the
// only picture in the sources. It runs where the build runs, also when Tavelo is built for
// another system.
//   tavelo_icon_tool INPUT.xpm OUTPUT.png SIZE     a square PNG of SIZE pixels
//   tavelo_icon_tool INPUT.xpm OUTPUT.png SIZE #RRGGBB
//                                                  the same, opaque, the picture padded on that
//                                                  colour for a platform that cuts it to a shape
//   tavelo_icon_tool INPUT.xpm OUTPUT.ico SIZE...  a Windows icon holding the picture at each size
//   tavelo_icon_tool INPUT.xpm OUTPUT.svg          the scalable icon

#include "icon_pictures.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const char* format, const char* what)
{
    std::fputs("tavelo_icon_tool: ", stderr);
    std::fprintf(stderr, format, what);
    std::fputc('\n', stderr);
    return EXIT_FAILURE;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: tavelo_icon_tool INPUT.xpm OUTPUT.png SIZE [#RRGGBB]\n"
                   "       tavelo_icon_tool INPUT.xpm OUTPUT.ico SIZE...\n"
                   "       tavelo_icon_tool INPUT.xpm OUTPUT.svg\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // Reading and writing images needs no display, nor any application object.
    const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    if (picture.isNull() || picture.width() != picture.height())
        return Fail("%s is not a square XPM picture", argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    if (output.endsWith(QLatin1String(".svg")) && argc == 3) {
        if (!WriteFile(output, SvgOfPicture(picture).toUtf8()))
            return Fail("cannot write %s", argv[2]);
        return EXIT_SUCCESS;
    }
    if (output.endsWith(QLatin1String(".ico"))) {
        QList<QImage> icons;
        for (int i = 3; i < argc; ++i) {
            const int size = std::atoi(argv[i]);
            if (size < 1 || size > 256)
                return Fail("%s: a Windows icon is 1 to 256 pixels", argv[i]);
            icons.append(IconOfSize(picture, size));
        }
        if (icons.isEmpty())
            return Fail("%s: a Windows icon needs at least one size in pixels", argv[2]);
        if (!WriteFile(output, IcoOfPictures(icons)))
            return Fail("cannot write %s", argv[2]);
        return EXIT_SUCCESS;
    }
    const int size = argc == 4 || argc == 5 ? std::atoi(argv[3]) : 0;
    if (!output.endsWith(QLatin1String(".png")) || size < 1)
        return Fail("%s: a PNG icon needs one size in pixels", argv[2]);
    const bool padded = argc == 5;
    const QColor background = padded ? QColor::fromString(QLatin1String(argv[4])) : QColor();
    if (padded && (!background.isValid() || background.alpha() != 255))
        return Fail("%s: the padding needs an opaque colour, #RRGGBB", argv[4]);
    const QImage icon =
        padded ? PaddedIconOfSize(picture, size, background) : IconOfSize(picture, size);
    if (!icon.save(output, "PNG"))
        return Fail("cannot write %s", argv[2]);
    return EXIT_SUCCESS;
}
