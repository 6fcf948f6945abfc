// Reading the command line's input files: a path, or "-" for standard input.
#pragma once

#include "platform/convert.h"
#include "storage/bounded_read.h"
#include "storage/depot.h"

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

// Why an input of `kind` past its limit is refused.
QString tooLargeInput(InputKind kind);

// The whole input. On TooLarge or Failed says why in `error`; nothing past
// the limit is read.
ReadResult readInput(const QString &path, InputKind kind, QByteArray &bytes, QString &error);

// Reads the input, or says on standard error why it cannot be and returns
// the exit code for that.
std::optional<int> readInputOrReport(const QString &path, InputKind kind, QByteArray &bytes);

// An input read a piece at a time, within its kind's limit, so that a large
// one is never held whole; the limit is refused as soon as it is passed.
class InputStream {
public:
    InputStream(QString path, InputKind kind);
    InputStream(const InputStream &) = delete;
    InputStream &operator=(const InputStream &) = delete;

    // Opens the input, or says on standard error why it cannot be (as
    // readInputOrReport does, a plain file past the limit included) and
    // returns the exit code for that.
    std::optional<int> openOrReport();
    // The opened descriptor, and a plain file's size (else -1).
    int descriptor() const { return input_.descriptor(); }
    qint64 size() const { return input_.size(); }
    // Appends the next piece to `bytes`, none at the end; or says why not,
    // as openOrReport does.
    std::optional<int> readOrReport(QByteArray &bytes);

private:
    QString path_;
    InputKind kind_;
    files::BoundedInput input_;
};

// The depot (a folder of chargers' folders, storage/depot.h) at `path`,
// listed; or, said on standard error with nothing written, the exit code
// for why it cannot be read. `mode` names the option in the message for a
// path that is not a folder.
std::optional<files::Depot> openDepotOrReport(const QString &path, const char *mode, int &exitCode);

// How the input is named in messages: its path, or "standard input".
QString inputName(const QString &path);

// The line of the first byte that is not UTF-8, or 0 when all of it is.
int firstNonUtf8Line(QByteArrayView bytes);

// UTF-8 text without a leading byte-order mark.
QString decodeUtf8(const QByteArray &bytes);

} // namespace cli
