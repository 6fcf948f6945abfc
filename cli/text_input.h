// Reading the command line's input files: a path, or "-" for standard input.
#pragma once

#include "platform/convert.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cli {

// What is read, and the most bytes it may have: far more than any real one,
// so that a wrong file, a device such as /dev/zero or an endless pipe is
// refused before it is read whole.
enum class InputKind { AnswersFile, ConfigurationFile, FleetSheet };
qint64 mostBytesOf(InputKind kind);

enum class ReadResult { Read, TooLarge, Failed };

// The whole input. On TooLarge or Failed says why in `error`; nothing past
// the limit is read.
ReadResult readInput(const QString &path, InputKind kind, QByteArray &bytes, QString &error);

// The whole of the already opened file `fd`, as readInput reads it.
ReadResult readOpenedInput(int fd, InputKind kind, QByteArray &bytes, QString &error);

// Reads the input, or says on standard error why it cannot be and returns
// the exit code for that.
std::optional<int> readInputOrReport(const QString &path, InputKind kind, QByteArray &bytes);

// How the input is named in messages: its path, or "standard input".
QString inputName(const QString &path);

// The line of the first byte that is not UTF-8, or 0 when all of it is.
int firstNonUtf8Line(QByteArrayView bytes);

// UTF-8 text without a leading byte-order mark.
QString decodeUtf8(const QByteArray &bytes);

} // namespace cli
