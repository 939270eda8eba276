// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Wayland compositor for the run: Debian's weston on its headless backend, on a socket
// of its own in a runtime folder of its own, so that it meets no desktop the machine may have.
class Weston {
public:
    Weston();
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // Starts it and waits for its socket; on failure, says why in Problem().
    bool Start();
    const QString& Problem() const { return problem_; }

    QByteArray RuntimeDir() const { return runtime_.path().toLocal8Bit(); }
    static QByteArray SocketName() { return "tavelo-test"; }

    // The output's size, which a maximised or full-screen window is asked to fill.
    static constexpr int Width = 1280;
    static constexpr int Height = 768;

private:
    QTemporaryDir runtime_;
    QProcess process_;
    QString problem_;
};
