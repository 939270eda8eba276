#include "run_tavelo.h"

#include "common/number_text.h"
#include "icon/tavelo_icon.h"
#include "menu_window/form1.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool HasDisplay()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

int RunTavelo(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow)
{
    // Without any display Qt would abort with a message meant for developers.
    if (!HasDisplay()) {
        std::fputs("Tavelo : aucun écran n'est disponible (ni DISPLAY, ni WAYLAND_DISPLAY, "
                   "ni QT_QPA_PLATFORM n'est défini).\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // The program takes no command line: Qt sees the program name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setWindowIcon(TaveloIcon());
    // Lets the desktop match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavelo.Tavelo"));

    Form1 form(DecimalSeparator(QLocale::system()));
    if (beforeShow)
        beforeShow(form);
    form.show();
    return QApplication::exec();
}
