// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_menu.h"
#include "windows/meal_code_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// What Debian's zbar reads in a picture: an independent decoder, not the encoder's own.
QString Decoded(const QImage& picture, const QString& folder)
{
    // The file name is fixed, so a second call with the same folder overwrites the first picture.
    const QString path = folder + QStringLiteral("/code.png");
    if (!picture.save(path))
        return QStringLiteral("(not saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    // waitForFinished is also false when the program cannot be started. Failures come back as
    // bracketed text instead of stopping the test, so the caller's comparison with the link fails
    // and prints the reason.
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0)
        return QStringLiteral("(zbarimg: %1)").arg(QString::fromUtf8(zbar.readAllStandardError()));
    return QString::fromUtf8(zbar.readAllStandardOutput()).chopped(1); // its line's end
}

// The width, in pixels, of the first run of dark pixels along row y, and where it starts.
std::pair<int, int> FirstDarkRun(const QImage& image, int y)
{
    // A pixel is dark when its grey value is 127 or less. On a row with no dark pixel the first
    // loop runs to the width, which gives {width, 0}; callers recognise a blank row by that zero
    // length.
    int x = 0;
    while (x < image.width() && qGray(image.pixel(x, y)) > 127)
        ++x;
    const int start = x;
    while (x < image.width() && qGray(image.pixel(x, y)) <= 127)
        ++x;
    return {start, x - start};
}

class MealCodeWindowTest : public MealMenuFixture {
protected:
    // The variable belongs to the whole process, so it is removed here to keep the page's address
    // out of the tests that run afterwards.
    void TearDown() override
    {
        qunsetenv("TAVELO_WEB_ADDRESS");
        MealMenuFixture::TearDown();
    }

    // Picks an entry of the meal menu with real clicks. A failed ASSERT returns from this method
    // only, and the calling test goes on.
    void Choose(const QString& entry)
    {
        RightClick(form, ui.CentreOf("Label4"));
        QMenu* menu = WaitForShown<QMenu>();
        ASSERT_NE(menu, nullptr);
        QAction* action = Entry(*menu, entry);
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }

    QTemporaryDir folder_;
};

TEST_F(MealCodeWindowTest, ShowsTheLinkInLargeModulesThatZbarReadsBack)
{
    ASSERT_TRUE(folder_.isValid());
    qputenv("TAVELO_WEB_ADDRESS", "http://localhost:8000/tavelo/index.html");
    Choose(QStringLiteral("Copier le lien du repas"));
    // The copied link is the reference for the decoded code, so the test needs no knowledge of how
    // a meal is encoded.
    const QString link = QGuiApplication::clipboard()->text();
    Choose(QStringLiteral("Montrer le code QR"));
    auto* window = WaitForShown<MealCodeWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Code QR du repas"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("MealCodeLine"))->text(),
              QStringLiteral("Scannez ce code pour ouvrir le même repas."));

    // The whole window is grabbed, so the decoder must find the code among the window's other
    // contents.
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(Decoded(picture, folder_.path()), link);
    // The finder pattern at the top left is seven modules wide, and its dark rows start past a
    // white quiet zone of at least four modules: both read from the picture's pixels.
    const QImage code =
        window->findChild<QLabel*>(QStringLiteral("MealCodePicture"))->grab().toImage();
    int y = 0;
    // Skips the blank rows; y ends as the height of the white margin above the code, in pixels.
    while (y < code.height() && FirstDarkRun(code, y).second == 0)
        ++y;
    const auto [left, finder] = FirstDarkRun(code, y);
    // A run of 56 pixels gives modules of 8 with no remainder, and then the left and top margins
    // must each be 32 pixels or more. A remainder would mean modules that are not a whole number
    // of pixels wide.
    const int module = finder / 7;
    EXPECT_GE(module, 8) << "screen " << window->screen()->size().width() << "x"
                         << window->screen()->size().height();
    EXPECT_EQ(finder % 7, 0);
    EXPECT_GE(left, 4 * module);
    EXPECT_GE(y, 4 * module);

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return Shown<MealCodeWindow>() == nullptr; }, 3000));
}

TEST_F(MealCodeWindowTest, ALinkTooLongForACodeIsSaidSo)
{
    // A QR code holds at most 2953 bytes in byte mode. The picture label must then be absent
    // altogether, not merely empty.
    auto* window = new MealCodeWindow(&form, QString(3000, QLatin1Char('A')));
    window->open();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("MealCodePicture")), nullptr);
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("MealCodeLine"))
                    ->text()
                    .startsWith(QStringLiteral("Ce repas est trop long pour un code QR")));
    CloseAndForget(window);
}

} // namespace
