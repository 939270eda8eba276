// SPDX-License-Identifier: GPL-3.0-or-later
#include "weston.h"

#include "platform/linux/wayland.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>

// Runs weston as a child process and reports whether a client can connect to it. Start() prepares
// the runtime folder and the environment, launches the program, then polls until the socket opens,
// the process ends or the deadline passes. A failure leaves its reason in problem_, and the
// destructor stops a process that still runs.
Weston::Weston()
    : runtime_(QDir::tempPath() + QStringLiteral("/tavelo-weston-XXXXXX"))
{
}

Weston::~Weston()
{
    // This runs before the members are destroyed, so weston is stopped before runtime_ removes the
    // folder that holds its socket. The last wait collects a killed process.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }
}

bool Weston::Start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (program.isEmpty()) {
        problem_ = QStringLiteral("weston is not installed (Debian package weston)");
        return false;
    }
    if (!runtime_.isValid() ||
        !QFile::setPermissions(runtime_.path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        problem_ = QStringLiteral("cannot make a runtime folder for weston");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    process_.setProcessEnvironment(environment);
    // Joins stderr to stdout, so that readAll() below finds weston's error output for problem_.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // It ends with the test even when the test crashes or is killed before it can stop it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(program, {QStringLiteral("--backend=headless-backend.so"),
                             QStringLiteral("--socket=") + QString::fromLatin1(SocketName()),
                             QStringLiteral("--width=%1").arg(Width),
                             QStringLiteral("--height=%1").arg(Height),
                             QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    const QByteArray socket = RuntimeDir() + '/' + SocketName();
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // The wait of zero length lets QProcess notice an exit without an event loop; otherwise a
        // weston that died early would be polled for the full 20 seconds.
        if (process_.state() == QProcess::NotRunning || process_.waitForFinished(0))
            break;
        if (Wayland::DisplayOpens(socket))
            return true;
        QThread::msleep(20);
    }
    problem_ = QStringLiteral("weston did not start on its headless backend: ") +
               QString::fromLocal8Bit(process_.readAll()).trimmed();
    return false;
}
