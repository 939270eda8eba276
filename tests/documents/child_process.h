// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

// What the child process returned, or why it returned nothing.
struct ChildResult {
    std::optional<QStringList> lines;
    QString failure;
};

// The system's reason for the last call that failed, for a message.
inline QString SystemError(const char* call)
{
    return QString::fromLatin1(call) + QStringLiteral(": ") +
           QString::fromLocal8Bit(strerror(errno));
}

// Runs work in a child process, which ends as soon as it returns, and gives back what it
// returned. The child has a copy of the test's memory, its meal and its application, but none of
// its other threads, and a user, mounts and privileges it may change without touching the test's.
// It reports through its lines alone: GoogleTest's checks are the parent's.
inline ChildResult InChild(const std::function<QStringList()>& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {std::nullopt, SystemError("pipe")};
    const pid_t child = fork();
    if (child < 0)
        return {std::nullopt, SystemError("fork")};
    if (child == 0) {
        close(ends[0]);
        const QByteArray bytes = work().join(QChar(0x1e)).toUtf8();
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t written = write(ends[1], bytes.data() + sent, bytes.size() - sent);
            if (written <= 0)
                _exit(2);
            sent += written;
        }
        // Without the test's atexit handlers, which belong to the parent.
        _exit(0);
    }
    close(ends[1]);
    QByteArray received;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        received.append(buffer, got);
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {std::nullopt,
                QStringLiteral("the child process ended with the status %1").arg(status)};
    return {QString::fromUtf8(received).split(QChar(0x1e)), {}};
}
