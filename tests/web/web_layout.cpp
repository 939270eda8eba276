// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, as JSON, where every control of both windows lies and what colour fills it, once the
// given foods have been clicked in the menu window with the given decimal separator, and draws
// the menu window then into PICTURE, a PNG file, unless it is "-":
//   tavelo_web_layout SEPARATOR PICTURE FOOD...
// The browser tests click the web build at these places and read its pixels against them.

#include "windows/form1.h"
#include "windows/form2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

QJsonArray RectArray(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The colour most of a control's pixels have, as the desktop build paints it: its face or its
// background, whatever draws it.
QString MainColour(QWidget& control)
{
    const QImage picture = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? QString() : QColor(most->first).name(QColor::HexRgb);
}

QJsonObject Describe(const QWidget& form)
{
    QJsonObject controls;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        controls[control->objectName()] = QJsonObject{
            {QStringLiteral("rect"), RectArray(control->geometry())},
            {QStringLiteral("fill"), MainColour(*control)},
            {QStringLiteral("visible"), control->isVisibleTo(&form)},
            {QStringLiteral("text"), label != nullptr    ? label->text()
                                     : button != nullptr ? button->text()
                                                         : QString()},
        };
    }
    return {
        {QStringLiteral("size"), QJsonArray{form.width(), form.height()}},
        {QStringLiteral("fill"), form.palette().color(QPalette::Window).name(QColor::HexRgb)},
        {QStringLiteral("controls"), controls},
    };
}

void Click(const QWidget& form, const QString& name)
{
    const QPoint where = form.findChild<QWidget*>(name)->geometry().center();
    QTest::mouseMove(form.windowHandle(), where);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

QString Text(const QWidget& form, const char* name)
{
    return form.findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || QByteArray(argv[1]).size() != 1) {
        std::fputs("usage: tavelo_web_layout SEPARATOR PICTURE FOOD...\n", stderr);
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QChar separator = QLatin1Char(argv[1][0]);

    Form1 menu(separator);
    menu.show();
    if (!QTest::qWaitForWindowExposed(&menu)) {
        std::fputs("tavelo_web_layout: the menu window did not come up\n", stderr);
        return EXIT_FAILURE;
    }
    for (int i = 3; i < argc; ++i)
        Click(menu, QStringLiteral("Command1(%1)").arg(QString::fromLatin1(argv[i])));
    const QString picture = QString::fromLocal8Bit(argv[2]);
    if (picture != QLatin1String("-") && !menu.grab().toImage().save(picture, "PNG")) {
        std::fprintf(stderr, "tavelo_web_layout: cannot write %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    // The equivalents window of this meal, loaded as its button would load it.
    const Form2 equivalents(Text(menu, "LblKCal"), Text(menu, "LblKJ"), separator);

    const QJsonObject layout{{QStringLiteral("menu"), Describe(menu)},
                             {QStringLiteral("equivalents"), Describe(equivalents)}};
    std::fputs(QJsonDocument(layout).toJson(QJsonDocument::Compact).constData(), stdout);
    return EXIT_SUCCESS;
}
