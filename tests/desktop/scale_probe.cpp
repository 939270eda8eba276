// SPDX-License-Identifier: GPL-3.0-or-later
// Draws both windows at the scale that the screen, the system scale (QT_SCALE_FACTOR) and the keys
// named on the command line give them, and writes what reached the screen:
//   tavelo_scale_probe DIRECTORY [KEY ...]     KEY: plus, minus, zero, F11
// DIRECTORY/Form1.png and Form2.png are the windows as drawn for the screen, in device pixels,
// and DIRECTORY/controls.txt names, for every control shown, where on that picture to look for
// it and what it should read:
//   WINDOW NAME KIND X Y WIDTH HEIGHT CAPTION      (CAPTION's line feeds written as \n)
// KIND is button, opaque, transparent, or uncaptioned for a control with no text.
// The places only say where to look: what the control drew there is read off the picture.

#include "controls/button.h"
#include "controls/label.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <cmath>
#include <cstdio>

namespace {

bool Shown(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool PressKey(QWidget& window, const QString& key)
{
    if (key == QLatin1String("plus"))
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    else if (key == QLatin1String("minus"))
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    else if (key == QLatin1String("zero"))
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    else if (key == QLatin1String("F11"))
        QTest::keyClick(&window, Qt::Key_F11);
    else
        return false;
    // The window takes its new size and draws it before the next key.
    QTest::qWait(50);
    return true;
}

// The window as it is drawn for the screen, in device pixels: the offscreen platform's own
// screen grab gives its pictures at the logical size.
bool SavePicture(QWidget& window, const QDir& directory)
{
    const QImage picture = window.grab().toImage();
    return !picture.isNull() &&
           picture.save(directory.filePath(window.objectName() + QStringLiteral(".png")), "PNG");
}

void ListControls(const QWidget& window, QTextStream& out)
{
    const double ratio = window.devicePixelRatio();
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString kind;
        QString caption;
        if (auto* button = qobject_cast<Button*>(control)) {
            kind = QStringLiteral("button");
            caption = button->text();
        } else if (auto* label = qobject_cast<Label*>(control)) {
            kind = label->autoFillBackground() ? QStringLiteral("opaque")
                                               : QStringLiteral("transparent");
            caption = label->text();
        }
        if (!control->isVisible())
            continue;
        if (kind.isEmpty())
            kind = QStringLiteral("opaque"); // the menu list
        if (caption.isEmpty())
            kind = QStringLiteral("uncaptioned"); // only there to be told apart from a caption
        const QRect r = control->geometry();
        out << window.objectName() << ' ' << control->objectName() << ' ' << kind << ' '
            << std::lround(r.x() * ratio) << ' ' << std::lround(r.y() * ratio) << ' '
            << std::lround(r.width() * ratio) << ' ' << std::lround(r.height() * ratio) << ' '
            << QString(caption).replace(QLatin1Char('\n'), QStringLiteral("\\n")) << '\n';
    }
}

int Fail(const char* what)
{
    std::fprintf(stderr, "tavelo_scale_probe: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return Fail("usage: tavelo_scale_probe DIRECTORY [KEY ...]");
    const QDir directory(arguments[1]);
    QFile list(directory.filePath(QStringLiteral("controls.txt")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text))
        return Fail("cannot write controls.txt");
    QTextStream out(&list);

    Form1 menu(QLatin1Char('.'));
    if (!Shown(menu))
        return Fail("the menu window was not shown");
    for (qsizetype i = 2; i < arguments.size(); ++i)
        if (!PressKey(menu, arguments[i]))
            return Fail("unknown key");
    // No button with the focus: its dotted frame is not a caption's ink.
    menu.setFocus();
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    ListControls(menu, out);
    if (!SavePicture(menu, directory))
        return Fail("cannot grab the menu window");

    Form2 equivalents(QStringLiteral("1038.38"), QStringLiteral("4340.43"), QLatin1Char('.'), {},
                      menu.Scale());
    if (!Shown(equivalents))
        return Fail("the equivalents window was not shown");
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    ListControls(equivalents, out);
    if (!SavePicture(equivalents, directory))
        return Fail("cannot grab the equivalents window");
    std::printf("scale %.4f ratio %.2f\n", menu.Scale(), menu.devicePixelRatio());
    return 0;
}
