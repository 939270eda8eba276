// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows drawn at other scales than their own, read from their pictures: every caption
// wraps into the lines it has at scale 1, each line whole inside its control at the size the
// scale gives it, and OCR reads back at least the words it reads at scale 1. Each scene runs the
// probe in a process of its own (Qt reads the system scale once, at start-up) on the offscreen
// platform's screen of the scene's size; its keys zoom the window as a pupil's would.
#include "caption_pictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Scene {
    const char* name;
    int width; // the offscreen platform's screen, in device pixels; 0 for the system's own
    int height;
    const char* systemScale; // QT_SCALE_FACTOR, or the system's own where null
    std::vector<const char*> keys;
    bool readable = false; // by OCR, as well as at scale 1
};

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

struct Control {
    QString window;
    QString name; // window/control
    QString kind;
    QRect looked;
    QString caption;
    CaptionPicture read;

    bool Filled() const { return kind != QLatin1String("transparent"); }
};

struct Shot {
    std::map<QString, Control> controls; // those with a caption
    std::vector<Control> all;
    std::map<QString, QImage> pictures;
    // How many of this picture's pixels stand for one of scale 1's: read from the buttons' faces.
    double ratio = 1;
    QString problem;
};

// Where the controls that lie over a transparent label or beside it are, a pixel around: their
// borders and texts are not the label's. The panel that it lies on is its background.
std::vector<QRect> OthersAround(const Shot& shot, const Control& control)
{
    std::vector<QRect> others;
    if (control.Filled())
        return others;
    for (const Control& other : shot.all) {
        if (other.window != control.window || other.name == control.name)
            continue;
        const QRect around = other.looked.adjusted(-1, -1, 1, 1);
        if (around.intersects(control.looked) && !other.looked.contains(control.looked))
            others.push_back(around);
    }
    return others;
}

double FacesWidth(const Shot& shot)
{
    double faces = 0;
    for (const auto& entry : shot.controls)
        if (entry.second.kind == QLatin1String("button"))
            faces += entry.second.read.area.width();
    return faces;
}

Shot Take(const Scene& scene, const QDir& folder)
{
    Shot shot;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (scene.width > 0) {
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        QFile screen(config);
        if (!screen.open(QIODevice::WriteOnly))
            return {{}, {}, {}, 1, QStringLiteral("cannot write ") + config};
        const double system = QString::fromLatin1(scene.systemScale).toDouble();
        // The offscreen screen is given in logical pixels: the system scale divides it.
        screen.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,
                       "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})")
                         .arg(std::lround(scene.width / system))
                         .arg(std::lround(scene.height / system))
                         .toUtf8());
        screen.close();
        // Named from the probe's folder: the platform's parameters are parted at colons, which
        // a Windows path holds after its drive.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=screen.json"));
#ifdef Q_OS_WIN
        // Under Wine the offscreen platform finds no font of the system's.
        environment.insert(QStringLiteral("QT_QPA_FONTDIR"),
                           QStringLiteral("Z:/usr/share/fonts/truetype/liberation"));
#endif
    }
    if (scene.systemScale != nullptr)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"),
                           QString::fromLatin1(scene.systemScale));
    for (const char* other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        environment.remove(QString::fromLatin1(other));
    QProcess probe;
    probe.setWorkingDirectory(folder.path());
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{folder.path()};
    for (const char* key : scene.keys)
        arguments << QString::fromLatin1(key);
    probe.start(QStringLiteral(TAVELO_SCALE_PROBE), arguments);
    if (!probe.waitForFinished(120000) || probe.exitCode() != 0)
        return {{}, {}, {}, 1, QStringLiteral("the probe failed")};

    QFile list(folder.filePath(QStringLiteral("controls.txt")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{}, {}, {}, 1, QStringLiteral("the probe wrote no list")};
    for (const char* window : {"Form1", "Form2"})
        shot.pictures[QString::fromLatin1(window)] =
            QImage(folder.filePath(QString::fromLatin1(window) + QStringLiteral(".png")))
                .convertToFormat(QImage::Format_RGB32);
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '));
        if (f.size() < 7)
            continue;
        Control control;
        control.window = f[0];
        control.name = f[0] + QLatin1Char('/') + f[1];
        control.kind = f[2];
        control.looked = QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt());
        control.caption = QStringList(f.mid(7)).join(QLatin1Char(' '));
        control.caption.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        shot.all.push_back(control);
    }
    for (const Control& control : shot.all) {
        if (control.kind == QLatin1String("uncaptioned"))
            continue;
        Control read = control;
        read.read = ReadCaption(shot.pictures[control.window], control.looked, control.Filled(),
                                OthersAround(shot, control));
        shot.controls[control.name] = read;
    }
    if (FacesWidth(shot) <= 0)
        shot.problem = QStringLiteral("no button on the pictures");
    return shot;
}

struct Reference {
    QTemporaryDir folder;
    Shot shot = Take({"normal", 3840, 2160, "1", {}, true}, QDir(folder.path()));
};

// Both windows at their own size: what every scene is held against.
const Reference& Normal()
{
    static const Reference reference;
    return reference;
}

// A scene's pictures, each caption read knowing how tall its lines are at scale 1.
Shot ReadScene(const Scene& scene, const QTemporaryDir& folder)
{
    Shot shot = Take(scene, QDir(folder.path()));
    if (!shot.problem.isEmpty())
        return shot;
    const Shot& normal = Normal().shot;
    shot.ratio = FacesWidth(shot) / FacesWidth(normal);
    for (auto& [name, control] : shot.controls) {
        const auto one = normal.controls.find(name);
        if (one == normal.controls.end())
            continue;
        int tallest = 0;
        for (const QRect& line : one->second.read.lines)
            tallest = std::max(tallest, line.height());
        control.read = ReadCaption(shot.pictures[control.window], control.looked, control.Filled(),
                                   OthersAround(shot, control), tallest * shot.ratio);
    }
    return shot;
}

// OCR takes a letter for the same with an accent or in the other case now and then, and reads a
// full stop or a bracket as it will, at any size: those are not what a cut line loses. Only the
// letters and digits are compared, without their accents, in one case.
QString Folded(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() || c.isSpace())
            folded += c.toLower();
    return folded;
}

// A caption's picture as OCR reads best: its ink black on white whatever its colours, the other
// controls' borders and texts over it left out, three times the size of scale 1's, so that every
// scene is read at the same size of type.
QImage ForOcr(const Shot& shot, const Control& control)
{
    const QImage& picture = shot.pictures.at(control.window);
    const QRect area = control.read.area;
    const std::vector<QRect> others = OthersAround(shot, control);
    const int background = std::max(1, Luminance(control.read.background.rgb()));
    QImage crop(area.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QPoint at = area.topLeft() + QPoint(x, y);
            const bool other = std::any_of(others.begin(), others.end(),
                                           [&](const QRect& r) { return r.contains(at); });
            const int darker = other ? 0 : std::max(0, background - Luminance(picture.pixel(at)));
            crop.scanLine(y)[x] =
                static_cast<uchar>(255 - std::min(255, darker * 255 / background));
        }
    }
    const double factor = 3.0 / shot.ratio;
    return crop.scaled(std::lround(area.width() * factor), std::lround(area.height() * factor),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// What OCR reads of each caption of a shot, its spaces left out (OCR parts and joins words where
// the picture does not). The captions go to one tesseract, one under the other on a few pages:
// a page much taller than a screen it reads only in part.
std::map<QString, QString> Ocr(const Shot& shot, const QDir& folder)
{
    constexpr int Gap = 40;
    constexpr int PageHeight = 2000;
    struct Place {
        QString name;
        int page;
        int top;
        int bottom;
    };
    std::vector<Place> places;
    std::vector<QImage> pages;
    std::vector<std::pair<QImage, int>> onPage; // crops of the page being filled, and their rows
    int y = Gap;
    const auto closePage = [&] {
        int width = 0;
        for (const auto& crop : onPage)
            width = std::max(width, crop.first.width());
        QImage page(width + 2 * Gap, y, QImage::Format_Grayscale8);
        page.fill(255);
        for (const auto& [crop, top] : onPage)
            for (int row = 0; row < crop.height(); ++row)
                std::copy_n(crop.constScanLine(row), crop.width(), page.scanLine(top + row) + Gap);
        pages.push_back(page);
        onPage.clear();
        y = Gap;
    };
    for (const auto& [name, control] : shot.controls) {
        const QImage crop = ForOcr(shot, control);
        if (y + crop.height() + Gap > PageHeight && !onPage.empty())
            closePage();
        places.push_back({name, static_cast<int>(pages.size()) + 1, y, y + crop.height()});
        onPage.emplace_back(crop, y);
        y += crop.height() + Gap;
    }
    closePage();
    QStringList files;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        files << folder.filePath(QStringLiteral("ocr-%1.png").arg(i));
        pages[i].save(files.back(), "PNG");
    }
    const QString list = folder.filePath(QStringLiteral("ocr.txt"));
    QFile listFile(list);
    std::map<QString, QString> read;
    if (!listFile.open(QIODevice::WriteOnly | QIODevice::Text))
        return read;
    listFile.write(files.join(QLatin1Char('\n')).toUtf8() + '\n');
    listFile.close();
    QProcess tesseract;
    tesseract.start(QStringLiteral("tesseract"),
                    {list, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("fra"),
                     QStringLiteral("--psm"), QStringLiteral("11"), QStringLiteral("tsv")});
    if (!tesseract.waitForFinished(240000) || tesseract.exitCode() != 0)
        return read;
    // level page block paragraph line word left top width height confidence text
    for (const QString& line : QString::fromUtf8(tesseract.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 12 || f[0] != QLatin1String("5") || f[11].trimmed().isEmpty())
            continue;
        const int page = f[1].toInt();
        const int middle = f[7].toInt() + f[9].toInt() / 2;
        for (const Place& place : places)
            if (place.page == page && middle >= place.top && middle < place.bottom)
                read[place.name] += Folded(f[11].trimmed());
    }
    return read;
}

const std::map<QString, QString>& NormalOcr()
{
    static const std::map<QString, QString> read = Ocr(Normal().shot, QDir(Normal().folder.path()));
    return read;
}

// How far a line's ink may be from the size that scale 1's ink has at the scene's ratio: what
// smooth edges and whole pixels make of it, and no more. A control that fills its rectangle keeps
// its bevel or border at least a pixel wide, which leaves less room than the scale where it is
// small: its text may be a fifth smaller, never larger.
bool Near(int measured, int normal, double ratio, bool filled)
{
    const double expected = normal * ratio;
    const double slack = 2 + 0.08 * expected;
    const double smallest = filled ? 0.8 * expected - 2 : expected - slack;
    return measured >= smallest && measured <= expected + slack;
}

std::string Lines(const CaptionPicture& read)
{
    std::string text = "(in " + std::to_string(read.area.width()) + "x" +
                       std::to_string(read.area.height()) + ") ";
    for (const QRect& line : read.lines)
        text += std::to_string(line.width()) + "x" + std::to_string(line.height()) + " ";
    return text;
}

std::string Margins(const CaptionPicture& read)
{
    return std::to_string(read.LeftMargin()) + " " + std::to_string(read.TopMargin()) + " " +
           std::to_string(read.RightMargin()) + " " + std::to_string(read.BottomMargin());
}

// The reading itself, at scale 1, against line counts the layout's captions are known to take.
TEST(ScalePicturesAtOne, TheLinesReadAreThoseOfTheLayout)
{
    const Shot& normal = Normal().shot;
    ASSERT_TRUE(normal.problem.isEmpty()) << normal.problem.toStdString();
    const std::pair<const char*, std::size_t> known[] = {
        {"Form1/Command1(0)", 1}, {"Form1/Command1(10)", 2}, {"Form1/Command1(24)", 2},
        {"Form1/Label18", 1},     {"Form1/Label6", 6},       {"Form2/Label10", 3},
        {"Form2/Label4", 1},      {"Form2/BtnQuit", 1},
    };
    for (const auto& [name, lines] : known)
        EXPECT_EQ(normal.controls.at(QString::fromLatin1(name)).read.lines.size(), lines) << name;
}

class ScalePictures : public ::testing::TestWithParam<Scene> {};

TEST_P(ScalePictures, EveryCaptionKeepsItsLinesWholeInsideItsControl)
{
    const Shot& normal = Normal().shot;
    ASSERT_TRUE(normal.problem.isEmpty()) << normal.problem.toStdString();
    const QTemporaryDir folder;
    const Shot shot = ReadScene(GetParam(), folder);
    ASSERT_TRUE(shot.problem.isEmpty()) << shot.problem.toStdString();
    ASSERT_EQ(shot.controls.size(), normal.controls.size());
    std::printf("%s: %zu captions read, drawn %.3f times as large as at scale 1\n", GetParam().name,
                shot.controls.size(), shot.ratio);

    for (const auto& [name, control] : normal.controls) {
        SCOPED_TRACE(name.toStdString() + " \"" + control.caption.toStdString() + "\"");
        const CaptionPicture& at = shot.controls.at(name).read;
        const CaptionPicture& one = control.read;
        ASSERT_FALSE(one.lines.empty());
        ASSERT_EQ(at.lines.size(), one.lines.size())
            << "lines at scale 1: " << Lines(one) << "here: " << Lines(at);
        // Where scale 1 keeps the text clear of an edge, so does every scale.
        const auto clear = [](int atOne, int here) {
            return atOne < 2 || here >= 1;
        };
        EXPECT_TRUE(clear(one.LeftMargin(), at.LeftMargin()) &&
                    clear(one.TopMargin(), at.TopMargin()) &&
                    clear(one.RightMargin(), at.RightMargin()) &&
                    clear(one.BottomMargin(), at.BottomMargin()))
            << "margins left, top, right, bottom at scale 1: " << Margins(one)
            << ", here: " << Margins(at);
        for (std::size_t i = 0; i < one.lines.size(); ++i) {
            EXPECT_TRUE(
                Near(at.lines[i].width(), one.lines[i].width(), shot.ratio, control.Filled()) &&
                Near(at.lines[i].height(), one.lines[i].height(), shot.ratio, control.Filled()))
                << "line " << i << " at scale 1: " << Lines(one) << "here: " << Lines(at)
                << "ratio " << shot.ratio;
        }
    }
}

// The equivalents window's sentences hold an "h" between each activity's hours and minutes
// boxes, which lie over the sentence: at scale 1 it stands just clear of both, and at every scale
// no less of it shows.
TEST_P(ScalePictures, EachActivitysHourMarkStandsWholeBetweenItsBoxes)
{
    const Shot& normal = Normal().shot;
    ASSERT_TRUE(normal.problem.isEmpty()) << normal.problem.toStdString();
    const QTemporaryDir folder;
    const Shot shot = ReadScene(GetParam(), folder);
    ASSERT_TRUE(shot.problem.isEmpty()) << shot.problem.toStdString();
    const auto between = [](const Shot& in, const char* sentence, const char* hours,
                            const char* minutes) {
        const auto place = [&](const char* name) {
            return in.controls.at(QStringLiteral("Form2/") + QString::fromLatin1(name)).looked;
        };
        const QRect line = place(sentence);
        const QRect gap(QPoint(place(hours).right() + 2, line.top()),
                        QPoint(place(minutes).left() - 2, line.bottom()));
        return ReadCaption(in.pictures.at(QStringLiteral("Form2")), gap, false).ink;
    };
    const char* const rows[][3] = {{"Label4", "Hdormir", "Mdormir"},
                                   {"Label2", "Hmarche", "Mmarche"},
                                   {"Label7", "Hvelo", "Mvelo"},
                                   {"Label6", "Hequipe", "Mequipe"}};
    for (const auto& row : rows) {
        const QRect one = between(normal, row[0], row[1], row[2]);
        const QRect here = between(shot, row[0], row[1], row[2]);
        ASSERT_FALSE(one.isEmpty()) << row[0];
        // Covered, it is narrower or shorter; a box a pixel further off shows more of it.
        const auto notLess = [&](int measured, int atOne) {
            return measured >= atOne * shot.ratio - (2 + 0.08 * atOne * shot.ratio);
        };
        EXPECT_TRUE(notLess(here.width(), one.width()) && notLess(here.height(), one.height()))
            << row[0] << ": the h is " << one.width() << "x" << one.height() << " at scale 1, "
            << here.width() << "x" << here.height() << " here, ratio " << shot.ratio;
    }
}

class ScaleOcr : public ::testing::TestWithParam<Scene> {};

TEST_P(ScaleOcr, ReadsEveryWordThatItReadsAtScaleOne)
{
    const Shot& normal = Normal().shot;
    ASSERT_TRUE(normal.problem.isEmpty()) << normal.problem.toStdString();
    const auto& readAtOne = NormalOcr();
    ASSERT_FALSE(readAtOne.empty()) << "tesseract read nothing at scale 1";
    const QTemporaryDir folder;
    const Shot shot = ReadScene(GetParam(), folder);
    ASSERT_TRUE(shot.problem.isEmpty()) << shot.problem.toStdString();
    const auto read = Ocr(shot, QDir(folder.path()));

    int wordsAtOne = 0;
    for (const auto& [name, control] : normal.controls) {
        const auto one = readAtOne.find(name);
        if (one == readAtOne.end())
            continue;
        const auto here = read.find(name);
        const QString seen = here == read.end() ? QString() : here->second;
        for (const QString& word :
             Folded(control.caption)
                 .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // Words of a letter or two OCR leaves out or reads at random, a single digit in its
            // box among them; it misreads others at scale 1 too.
            if (word.size() < 3 || !one->second.contains(word))
                continue;
            ++wordsAtOne;
            EXPECT_TRUE(seen.contains(word))
                << name.toStdString() << ": \"" << word.toStdString() << "\" read at scale 1 ("
                << one->second.toStdString() << "), here OCR read \"" << seen.toStdString() << "\"";
        }
    }
    // Most of the words are read at scale 1, or the comparison says little.
    EXPECT_GT(wordsAtOne, 150);
}

#ifndef Q_OS_WIN
// OCR reads type drawn smaller than at scale 1 worse for its fewer pixels alone: it reads only
// the scenes that draw the windows at about scale 1's size or larger (the last column). The
// pictures' own checks hold the smaller ones.
const Scene Scenes[] = {
    {"zoomed_out_to_0_5", 3840, 2160, "1", {"minus", "minus", "minus", "minus", "minus"}, false},
    {"zoomed_out_to_0_75", 3840, 2160, "1", {"minus", "minus", "minus"}, false},
    {"fitted_at_0_97_on_1024x548", 1024, 548, "1", {}, true},
    {"zoomed_in_to_1_25", 3840, 2160, "1", {"plus", "plus"}, true},
    {"zoomed_in_to_1_5", 3840, 2160, "1", {"plus", "plus", "plus"}, true},
    {"zoomed_in_to_2", 3840, 2160, "1", {"plus", "plus", "plus", "plus", "plus"}, true},
    {"full_screen_1920x1080", 1920, 1080, "1", {"F11"}, true},
    {"full_screen_3840x2160", 3840, 2160, "1", {"F11"}, true},
    {"system_125", 3840, 2160, "1.25", {}, true},
    {"system_150", 3840, 2160, "1.5", {}, true},
    {"system_175", 3840, 2160, "1.75", {}, true},
    {"system_200", 3840, 2160, "2", {}, true},
    {"system_150_fitted_on_1024x600", 1024, 600, "1.5", {}, false},
    {"system_200_fitted_on_1366x768", 1366, 768, "2", {}, false},
};

std::vector<Scene> ReadableScenes()
{
    std::vector<Scene> readable;
    std::copy_if(std::begin(Scenes), std::end(Scenes), std::back_inserter(readable),
                 [](const Scene& scene) { return scene.readable; });
    return readable;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScalePictures, ::testing::ValuesIn(Scenes),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Scenes, ScaleOcr, ::testing::ValuesIn(ReadableScenes()),
                         [](const auto& info) { return std::string(info.param.name); });

#else
// On Windows the system scales the windows by its LogPixels, which the Wine prefix the test runs
// in sets, on the X server's screen: the pictures are held against those of the offscreen
// platform at 96 dots per inch.
INSTANTIATE_TEST_SUITE_P(Scenes, ScalePictures,
                         ::testing::Values(Scene{"system_logpixels", 0, 0, nullptr, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });
// tesseract is a Linux program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScaleOcr);
#endif

} // namespace
