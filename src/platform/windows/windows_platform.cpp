// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "start_failure_box.h"
#include "taskbar_owner.h"

#include <QGuiApplication>
#include <QSize>
#include <QWidget>

#include <cstdio>

namespace Platform {

DisplayChoice ChooseDisplay()
{
    // Windows always has its desktop. DISPLAY and the like mean nothing here; under Wine they
    // are inherited from Unix and must not count.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    // Text through DirectWrite, the engine later Qt versions take by default, rather than GDI:
    // Wine's GDI draws no ink at all for some glyphs of small hinted fonts (the capital I of
    // Liberation Sans at 8.25 points), and DirectWrite draws every one.
    return {"windows:fontengine=directwrite", {}};
}

void ReportStartFailure(const QString& line)
{
    // A GUI program has no console of its own, but one started from a console shares it.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    WindowsStart::ShowFailureBox(line);
}

void KeepOutOfTaskbar(QWidget& window)
{
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        WindowsTaskbar::GiveHiddenOwner(window);
}

void HoldFixedSize(QWidget& window, QSize size)
{
    // Equal minimum and maximum: Qt then gives the frame no sizing border and no maximise.
    window.setFixedSize(size);
}

} // namespace Platform
