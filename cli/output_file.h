// Where the command line's output goes: a file, or standard output for "-".
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace cli {

// Writes `bytes` to standard output for "-"; else to the file at `path`, all
// or nothing (an earlier file of that name stays as it was), a new file
// readable and writable by its owner only, never over a folder, through a
// link or over a read-only file, and says "Wrote PATH". Returns the exit
// code, having said what went wrong.
int writeOutput(const QString &path, const QByteArray &bytes);

// The same for text (answers, a CSV sheet) in UTF-8; a terminal shows a
// value's control characters written out, never obeys them, while a pipe or
// a file gets the text as it stands.
int writeText(const QString &path, const QString &text);
int writeUtf8Text(const QString &path, const QByteArray &utf8);

// Text in UTF-8 made piece by piece, so that it is never held whole (a sheet
// of 100,000 chargers): `produce` hands each piece in turn, each ending where
// a line does, to the writer it is given, which returns false once a write
// failed, and returns false itself when it stops short (having said why);
// a file is then left as it was. Otherwise as writeUtf8Text.
using TextWriter = std::function<bool(QByteArrayView utf8)>;
int writeUtf8Pieces(const QString &path, const std::function<bool(const TextWriter &)> &produce);
// The same for bytes (a workbook), written as they stand, as writeOutput
// writes them.
int writeOutputPieces(const QString &path, const std::function<bool(const TextWriter &)> &produce);

} // namespace cli
