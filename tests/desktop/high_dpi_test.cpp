// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks that doubling the scale factor doubles the windows in device pixels while their logical
// size and the wrapping of their captions stay the same. Probe runs the layout program in a child
// process for one factor and turns its printed lines into a Layout, with windows and captions
// keyed by name. The test takes a Layout at 1 and another at 2, makes sure both hold the same
// names, then compares them entry by entry.
struct Window {
    QSize logical;
    QSize device;
    double ratio = 0;
};

struct Caption {
    int lines = 0;
    bool fits = false;
    QRectF ink; // logical pixels
};

struct Layout {
    std::map<QString, Window> windows;
    std::map<QString, Caption> captions;
};

// Reads a size such as 738x565. Text without exactly two parts gives an invalid QSize, which then
// fails the comparisons.
QSize ParseSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// Both windows as they come out at one scale factor, in a process of their own: Qt reads the
// factor once, at start-up. The screen, a 4K one, holds them at their normal size at every
// factor tried, so that none is drawn smaller to fit it.
Layout Probe(const char* scale)
{
    // Holds the screen description and is deleted on return, so it must live until the probe has
    // finished.
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile screen(config);
    EXPECT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write(R"({"screens": [{"name": "4K", "x": 0, "y": 0, "width": 3840, "height": 2160,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    // Closing writes out buffered data, so the probe finds the whole file when it starts.
    screen.close();
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    // Settings inherited from the developer's desktop could change the scale or the font size, so
    // only QT_SCALE_FACTOR is left to decide.
    for (const char* other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        environment.remove(QString::fromLatin1(other));
    probe.setProcessEnvironment(environment);
    // Standard output carries the lines parsed below; the probe's warnings go to the test's own
    // error output instead of mixing with them.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(TAVELO_LAYOUT_PROBE), {});
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(probe.waitForFinished(60000)) << "scale " << scale;
    EXPECT_EQ(probe.exitCode(), 0) << "scale " << scale;

    Layout layout;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        // A window line has 5 fields: the word, name, logical size, device size and ratio. A
        // caption line has 8: the word, name, line count, fit flag and four coordinates. Names
        // must therefore contain no space.
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() == 5 && f[0] == QLatin1String("window")) {
            layout.windows[f[1]] = {ParseSize(f[2]), ParseSize(f[3]), f[4].toDouble()};
        } else if (f.size() == 8 && f[0] == QLatin1String("caption")) {
            // The four numbers are two corners, left top and right bottom, not a corner and a
            // size.
            layout.captions[f[1]] = {f[2].toInt(), f[3] == QLatin1String("1"),
                                     QRectF(QPointF(f[4].toDouble(), f[5].toDouble()),
                                            QPointF(f[6].toDouble(), f[7].toDouble()))};
        } else {
            // The output ends with a line break, so the split leaves one empty piece; anything
            // else unknown is a failure.
            EXPECT_TRUE(line.isEmpty()) << "unexpected: " << line.toStdString();
        }
    }
    return layout;
}

std::string Box(const QRectF& r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom())
        .toStdString();
}

TEST(HighDpi, TwiceTheScaleIsTwiceTheSizeWithCaptionsWrappedAsAtOne)
{
    const Layout one = Probe("1");
    const Layout two = Probe("2");

    ASSERT_EQ(one.windows.size(), 2U);
    ASSERT_EQ(two.windows.size(), 2U);
    for (const auto& [name, window] : one.windows) {
        const Window& scaled = two.windows.at(name);
        EXPECT_DOUBLE_EQ(window.ratio, 1.0) << name.toStdString();
        EXPECT_DOUBLE_EQ(scaled.ratio, 2.0) << name.toStdString();
        EXPECT_EQ(window.device, window.logical) << name.toStdString();
        // Logical sizes must not change with the factor: Form1 stays 738 x 565 while its device
        // size goes to 1476 x 1130.
        EXPECT_EQ(scaled.logical, window.logical) << name.toStdString();
        EXPECT_EQ(scaled.device, window.logical * 2) << name.toStdString();
    }
    EXPECT_EQ(one.windows.at("Form1").logical, QSize(738, 565));
    EXPECT_EQ(one.windows.at("Form2").logical, QSize(487, 409));

    // The same captions were written at both scales.
    ASSERT_FALSE(one.captions.empty());
    std::vector<QString> seenOne;
    std::vector<QString> seenTwo;
    for (const auto& entry : one.captions)
        seenOne.push_back(entry.first);
    for (const auto& entry : two.captions)
        seenTwo.push_back(entry.first);
    // Maps keep their keys sorted, so the lists compare directly. This must come before the loop,
    // where at() throws on a missing name.
    ASSERT_EQ(seenTwo, seenOne);

    for (const auto& [name, caption] : one.captions) {
        const Caption& scaled = two.captions.at(name);
        EXPECT_TRUE(caption.fits) << name.toStdString() << " at 1x";
        EXPECT_TRUE(scaled.fits) << name.toStdString() << " at 2x";
        // Only the line counts must agree; the ink boxes are printed to help explain a difference.
        EXPECT_EQ(scaled.lines, caption.lines) << name.toStdString() << ": ink " << Box(caption.ink)
                                               << " at 1x, " << Box(scaled.ink) << " at 2x";
    }
    // Line counts read off the pixels: a name known to need two lines has two, a short one one.
    EXPECT_EQ(one.captions.at("Form1/Command1(10)").lines, 2);
    EXPECT_EQ(one.captions.at("Form1/Command1(24)").lines, 2);
    EXPECT_EQ(one.captions.at("Form1/Command1(0)").lines, 1);
    EXPECT_EQ(one.captions.at("Form2/Label10").lines, 3);
}

} // namespace
