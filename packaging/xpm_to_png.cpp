// Build-time tool: writes the program's XPM picture as a PNG for the desktop's icon theme, so the
// XPM stays the only picture in the sources.
//   tavelo_xpm_to_png INPUT.xpm OUTPUT.png SIZE

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: tavelo_xpm_to_png INPUT.xpm OUTPUT.png SIZE\n", stderr);
        return EXIT_FAILURE;
    }
    // Reading and writing images needs no display, nor any application object.
    const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
    const int size = std::atoi(argv[3]);
    if (picture.isNull() || picture.size() != QSize(size, size)) {
        std::fprintf(stderr, "tavelo_xpm_to_png: %s is not a %d x %d XPM picture\n", argv[1], size,
                     size);
        return EXIT_FAILURE;
    }
    // Pixels marked None stay transparent.
    if (!picture.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tavelo_xpm_to_png: cannot write %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
