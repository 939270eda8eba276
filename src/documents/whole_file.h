// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the file at path. They go to a temporary file beside it that takes the file's
// name only once it is whole, so a failure leaves nothing behind and an older file as it was.
// Returns why it failed, in French, or an empty text.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
