// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows, in the states the screenshot tool drives them to, against reference pictures
// made by that same tool: any change to how the windows are built or painted that moves one
// pixel shows here.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Difference {
    int pixels = 0;
    QPoint first;
};

Difference Compare(const QImage& made, const QImage& reference)
{
    const QImage a = made.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    Difference difference;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && difference.pixels++ == 0)
                difference.first = QPoint(x, y);
    return difference;
}

TEST(Pixels, BothWindowsMatchTheirReferencePictures)
{
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    QProcess tool;
    tool.start(QStringLiteral(TAVELO_SCREENSHOTS), {QStringLiteral("--references"), made.path()});
    ASSERT_TRUE(tool.waitForFinished(60000)) << "the screenshot tool did not finish";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QDir references(QStringLiteral(TAVELO_PIXELS));
    const QStringList pictures = references.entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_EQ(pictures.size(), 5) << "reference pictures in " << TAVELO_PIXELS;
    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage reference(references.filePath(name));
        const QImage image(QDir(made.path()).filePath(name));
        ASSERT_FALSE(image.isNull()) << "the tool made no " << name.toStdString();
        ASSERT_EQ(image.size(), reference.size());
        const Difference difference = Compare(image, reference);
        EXPECT_EQ(difference.pixels, 0)
            << "first at " << difference.first.x() << "," << difference.first.y();
    }
}

} // namespace
