// SPDX-License-Identifier: GPL-3.0-or-later
// Renders both windows, in a few states of one meal, into the PNG files that the README and the
// teachers' guide show.
//   tavelo_screenshots [--references] DIRECTORY
// --references adds the states that only the pixel test compares: the signature shown while the
// pointer is over the quit button.
// Every state is reached through the windows' own events, as a pupil would reach it.

#include "documents/meal_pdf.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QWidget* Control(const QWidget& form, const QString& name)
{
    auto* widget = form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (widget == nullptr) {
        std::fprintf(stderr, "tavelo_screenshots: no control %s\n", qPrintable(name));
        std::exit(EXIT_FAILURE);
    }
    return widget;
}

void Click(const QWidget& form, const QString& name)
{
    const QPoint where = Control(form, name)->geometry().center();
    // The pointer comes to the button before it presses, as a hand does.
    QTest::mouseMove(form.windowHandle(), where + QPoint(1, 0));
    QTest::mouseMove(form.windowHandle(), where);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

void Save(QWidget& window, const QDir& directory, const char* file)
{
    const QString path = directory.filePath(QString::fromLatin1(file));
    if (!window.grab().toImage().save(path, "PNG")) {
        std::fprintf(stderr, "tavelo_screenshots: cannot write %s\n", qPrintable(path));
        std::exit(EXIT_FAILURE);
    }
    std::printf("%s\n", qPrintable(path));
}

bool ShownAndActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The meal sheet as its PDF's first page, rendered by poppler-utils' pdftoppm.
void SaveSheet(const Form1& menu, const QDir& directory, const char* file)
{
    Meal meal = menu.ReadMeal();
    meal.date = QDate(2026, 12, 20);
    const QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("repas.pdf"));
    const QString problem = WriteMealPdf(meal, pdf);
    const QString png = directory.filePath(QString::fromLatin1(file));
    QString base = png;
    base.chop(4);
    if (!problem.isEmpty() ||
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           QStringLiteral("-r"), QStringLiteral("60"), pdf, base}) != 0) {
        std::fprintf(stderr,
                     "tavelo_screenshots: cannot render the sheet (pdftoppm is in "
                     "poppler-utils) %s\n",
                     qPrintable(problem));
        std::exit(EXIT_FAILURE);
    }
    std::printf("%s\n", qPrintable(png));
}

// The meal menu as a right-click opens it, drawn over the window where it lies, for the
// teachers' guide: a menu is a window of its own, which the window's own picture leaves out.
// The right-click lands where the pointer already is, so the pictures after it are as before.
void SaveMealMenu(QWidget& form, const QString& under, const QDir& directory, const char* file)
{
    const QPoint where = Control(form, under)->geometry().center();
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, where);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) {
        std::fputs("tavelo_screenshots: the meal menu did not come up\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    QImage picture = form.grab().toImage();
    {
        QPainter painter(&picture);
        painter.drawPixmap(menu->mapToGlobal(QPoint()) - form.mapToGlobal(QPoint()), menu->grab());
    }
    menu->close();
    const QString path = directory.filePath(QString::fromLatin1(file));
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "tavelo_screenshots: cannot write %s\n", qPrintable(path));
        std::exit(EXIT_FAILURE);
    }
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    const bool references = argc == 3 && std::strcmp(argv[1], "--references") == 0;
    if (argc != 2 && !references) {
        std::fputs("usage: tavelo_screenshots [--references] DIRECTORY\n", stderr);
        return EXIT_FAILURE;
    }
    // The same pictures on every machine: no display of the user's, at one scale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const char* const target = argv[argc - 1];
    const QDir directory(QString::fromLocal8Bit(target));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavelo_screenshots: cannot make %s\n", target);
        return EXIT_FAILURE;
    }

    // The pupils are French: totals with a decimal comma.
    Form1 menu(QLatin1Char(','));
    if (!ShownAndActive(menu)) {
        std::fputs("tavelo_screenshots: the menu window did not come up\n", stderr);
        return EXIT_FAILURE;
    }
    Save(menu, directory, "menu.png");
    if (references) {
        const QPoint quit = Control(menu, QStringLiteral("Command2"))->geometry().center();
        QTest::mouseMove(menu.windowHandle(), quit);
        Save(menu, directory, "signature.png");
        QTest::mouseMove(menu.windowHandle(), QPoint(2, menu.height() - 2));
    }

    for (const int food : {0, 26, 38, 31})
        Click(menu, QStringLiteral("Command1(%1)").arg(food));
    Save(menu, directory, "meal.png");
    SaveSheet(menu, directory, "sheet.png");
    if (!references)
        SaveMealMenu(menu, QStringLiteral("Command1(31)"), directory, "meal-menu.png");

    Click(menu, QStringLiteral("BtnMoins"));
    Save(menu, directory, "subtract.png");
    Click(menu, QStringLiteral("BtnMoins"));

    // The equivalents window is modal: it is pictured and closed from inside its own loop.
    bool pictured = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* equivalents = qobject_cast<Form2*>(QApplication::activeModalWidget());
        if (equivalents == nullptr || !ShownAndActive(*equivalents))
            return;
        poll.stop();
        Save(*equivalents, directory, "equivalences.png");
        pictured = true;
        Click(*equivalents, QStringLiteral("BtnQuit"));
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    poll.start();
    guard.start(10000);
    Click(menu, QStringLiteral("Command4"));
    if (!pictured) {
        std::fputs("tavelo_screenshots: the equivalents window did not come up\n", stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
