// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_tavelo.h"

#include "application_setup.h"
#include "core/number_text.h"
#include "platform/platform.h"
#include "windows/form1.h"
#include "windows/meal_link_opening.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <cstdlib>
#include <vector>

namespace {

// What Qt says while it starts is held back: if its display plugin cannot start, it ends with a
// fatal message meant for developers, and the user should read one line of the program's own
// instead. Qt's message handler is a plain function, so what it needs is here.
struct StartMessages {
    QtMessageHandler previous = nullptr;
    QByteArray platform;
    std::vector<std::pair<QtMsgType, QString>> held;
};
StartMessages* startMessages = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        startMessages->held.emplace_back(type, message);
        return;
    }
    const QString platform = startMessages->platform.isEmpty()
                                 ? QStringLiteral("par défaut")
                                 : QString::fromLocal8Bit(startMessages->platform);
    Platform::ReportStartFailure(
        QStringLiteral("Tavelo : la plate-forme d'affichage «\u00a0%1\u00a0» n'est pas "
                       "disponible.")
            .arg(platform));
    std::_Exit(EXIT_FAILURE);
}

// Lets what Qt said while starting through, now that it has started.
void ReleaseStartMessages(StartMessages& messages)
{
    qInstallMessageHandler(messages.previous);
    startMessages = nullptr;
    const QMessageLogContext context;
    for (const auto& [type, message] : messages.held)
        if (messages.previous != nullptr)
            messages.previous(type, context, message);
        else
            qt_message_output(type, context, message);
}

} // namespace

int RunTavelo(int argc, char* argv[], const std::string& mealFile,
              const std::function<void(QWidget&)>& beforeShow)
{
    const Platform::DisplayChoice display = Platform::ChooseDisplay();
    if (!display.problem.isEmpty()) {
        Platform::ReportStartFailure(display.problem);
        return EXIT_FAILURE;
    }
    // main has read the command line; Qt sees the program name alone, and the platform chosen
    // above, if any.
    QByteArray platformOption("-platform");
    QByteArray platform = display.qtPlatform;
    std::vector<char*> qtArguments;
    if (argc > 0)
        qtArguments.push_back(argv[0]);
    if (!platform.isEmpty()) {
        qtArguments.push_back(platformOption.data());
        qtArguments.push_back(platform.data());
    }
    qtArguments.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size()) - 1;

    // The window's X11 class and its Wayland app id, matched by desktops with the installed
    // desktop entry (its StartupWMClass and its file name) to show the entry's name and icon.
    QCoreApplication::setApplicationName(QStringLiteral("tavelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavelo.Tavelo"));

    StartMessages messages;
    messages.platform = platform.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platform;
    startMessages = &messages;
    messages.previous = qInstallMessageHandler(HoldStartMessage);
    QApplication app(qtArgc, qtArguments.data());
    ReleaseStartMessages(messages);

    SetUpApplication();

    Form1 form(DecimalSeparator(QLocale::system()));
    if (beforeShow)
        beforeShow(form);
    form.show();
    // Over the window, as when the file is chosen in it: a file that cannot be opened is told
    // there, and the empty meal stays.
    if (!mealFile.empty())
        form.OpenMealFile(Platform::CommandLineFile(mealFile));
    OpenMealLink(form, Platform::OpeningFragment());
    return QApplication::exec();
}
