// Reading the command line's input files: a path, or "-" for standard input.
#pragma once

#include "platform/convert.h"

#include <QByteArray>
#include <QString>

namespace cli {

// The whole file. On failure returns false and says why in `error`.
bool readInput(const QString &path, QByteArray &bytes, QString &error);

// How the input is named in messages: its path, or "standard input".
QString inputName(const QString &path);

// The line of the first byte that is not UTF-8, or 0 when all of it is.
int firstNonUtf8Line(const QByteArray &bytes);

// UTF-8 text without a leading byte-order mark.
QString decodeUtf8(const QByteArray &bytes);

} // namespace cli
