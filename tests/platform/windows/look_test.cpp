// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows on the real windows platform, in the states of the Linux reference pictures
// (tests/desktop/pixels, made on Linux by the screenshot tool): the program looks the same on
// both systems, give or take the edges of a few glyphs.

#include "form_driver.h"
#include "windows/form1.h"
#include "windows/form2_opener.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// As ImageMagick's `compare -metric AE -fuzz 10%`: a pixel differs when its colours lie further
// apart than a tenth of the RGB cube's scale.
int PixelsThatDiffer(const QImage& made, const QImage& reference)
{
    const QImage a = made.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double r = qRed(p) - qRed(q);
            const double g = qGreen(p) - qGreen(q);
            const double bl = qBlue(p) - qBlue(q);
            if (std::sqrt(r * r + g * g + bl * bl) > 0.1 * 255)
                ++differ;
        }
    return differ;
}

void ExpectLooksLikeLinux(QWidget& window, const char* picture)
{
    SCOPED_TRACE(picture);
    const QImage reference(QDir(QStringLiteral(TAVELO_PIXELS)).filePath(QLatin1String(picture)));
    ASSERT_FALSE(reference.isNull()) << TAVELO_PIXELS << "/" << picture;
    const QImage made = window.grab().toImage();
    ASSERT_EQ(made.size(), reference.size());
    const int differ = PixelsThatDiffer(made, reference);
    const int all = made.width() * made.height();
    std::printf("%s: %d of %d pixels differ from Linux's\n", picture, differ, all);
    if (const QByteArray keep = qgetenv("TAVELO_KEEP_PICTURES"); !keep.isEmpty())
        made.save(QString::fromLocal8Bit(keep) + QLatin1Char('/') + QLatin1String(picture));
    EXPECT_LE(differ, all / 100) << "of " << all << " pixels";
}

void Click(QWidget& window, const QString& name)
{
    auto* control = window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(control, nullptr) << name.toStdString();
    const QPoint where = control->geometry().center();
    QTest::mouseMove(window.windowHandle(), where + QPoint(1, 0));
    QTest::mouseMove(window.windowHandle(), where);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

TEST(WindowsLook, BothWindowsLookAsOnLinux)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    // The reference pictures' state, reached as the screenshot tool reaches it.
    Form1 menu(QLatin1Char(','));
    ShowAndActivate(menu);
    ExpectLooksLikeLinux(menu, "menu.png");
    for (const int food : {0, 26, 38, 31})
        Click(menu, QStringLiteral("Command1(%1)").arg(food));
    ExpectLooksLikeLinux(menu, "meal.png");

    const Opened opened = OpenAndDrive([&] { Click(menu, QStringLiteral("Command4")); },
                                       [](Form2& equivalents) {
                                           ExpectLooksLikeLinux(equivalents, "equivalences.png");
                                           equivalents.close();
                                       });
    EXPECT_TRUE(opened.shown);
}

} // namespace
