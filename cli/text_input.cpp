#include "cli/text_input.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "platform/input_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qsizetype kChunk = 64 * 1024;

struct InputRules {
    qint64 mostBytes;
    const char *what;
};

InputRules rulesOf(InputKind kind)
{
    switch (kind) {
    case InputKind::AnswersFile:
        return {kMiB, "answers file"};
    case InputKind::ConfigurationFile:
        return {kConfigFileMostBytes, "configuration file"};
    case InputKind::FleetSheet:
        break;
    }
    // Held whole while it is read, so that also a device or an endless pipe
    // takes no more memory than this before it is refused.
    return {64 * kMiB, "fleet sheet"};
}

QString tooLarge(InputKind kind)
{
    const InputRules rules = rulesOf(kind);
    return QStringLiteral("larger than %1 MiB, far more than any %2; refused unread")
        .arg(rules.mostBytes / kMiB)
        .arg(QLatin1String(rules.what));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A plain file's size, or -1 for another input; TooLarge when the size alone
// passes the limit, so that it is refused unread.
ReadResult sizeOf(int fd, InputKind kind, qint64 &size, QString &error)
{
    struct stat status {};
    size = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? qint64(status.st_size) : -1;
    if (size > rulesOf(kind).mostBytes) {
        error = tooLarge(kind);
        return ReadResult::TooLarge;
    }
    return ReadResult::Read;
}

// Appends up to one piece of `fd` to `bytes` (`got` bytes, none at its end);
// `read` counts what was read before. TooLarge once it passes the limit.
ReadResult readPiece(int fd, InputKind kind, qint64 &read, QByteArray &bytes, qsizetype &got, QString &error)
{
    const qint64 most = rulesOf(kind).mostBytes;
    const qsizetype used = bytes.size();
    bytes.resize(used + qsizetype(std::min<qint64>(kChunk, most + 1 - read)));
    ssize_t n = 0;
    do
        n = ::read(fd, bytes.data() + used, std::size_t(bytes.size() - used));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error = systemError(errno);
        bytes.resize(used);
        return ReadResult::Failed;
    }
    bytes.resize(used + n);
    got = n;
    read += n;
    if (read > most) {
        error = tooLarge(kind);
        return ReadResult::TooLarge;
    }
    return ReadResult::Read;
}

// Reads `fd` to its end, or to one byte past the limit.
ReadResult readAll(int fd, InputKind kind, QByteArray &bytes, QString &error)
{
    qint64 size = -1;
    bytes.clear();
    if (const ReadResult result = sizeOf(fd, kind, size, error); result != ReadResult::Read)
        return result;
    if (size > 0)
        bytes.reserve(qsizetype(size));
    qint64 read = 0;
    for (;;) {
        qsizetype got = 0;
        if (const ReadResult result = readPiece(fd, kind, read, bytes, got, error); result != ReadResult::Read) {
            bytes.clear();
            return result;
        }
        if (got == 0) {
            bytes.squeeze();  // a depot's files are held together: none keeps a chunk's room
            return ReadResult::Read;
        }
    }
}

void warnOfTerminal(const QString &path, InputKind kind)
{
    // Someone at a terminal would otherwise wait for a program that waits for them.
    if (path == u"-" && isatty(STDIN_FILENO))
        printError(QStringLiteral("oskel-wizard: reading the %1 from standard input until Ctrl+D")
                       .arg(QLatin1String(rulesOf(kind).what)));
}

// The message for a read that failed, and the exit code.
int reportFailure(const QString &path, ReadResult result, const QString &error)
{
    if (result == ReadResult::TooLarge) {
        printError(QStringLiteral("%1: %2").arg(inputName(path), error));
        return ExitRefused;
    }
    printError(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(inputName(path), error));
    return ExitFileError;
}

} // namespace

qint64 mostBytesOf(InputKind kind)
{
    return rulesOf(kind).mostBytes;
}

ReadResult readOpenedInput(int fd, InputKind kind, QByteArray &bytes, QString &error)
{
    return readAll(fd, kind, bytes, error);
}

ReadResult readInput(const QString &path, InputKind kind, QByteArray &bytes, QString &error)
{
    if (path == u"-")
        return readAll(STDIN_FILENO, kind, bytes, error);
    const platform::InputFile input = platform::openInputFile(path);
    if (input.status != platform::InputFile::Status::Opened) {
        error = input.why;
        return ReadResult::Failed;
    }
    const ReadResult result = readAll(input.fd, kind, bytes, error);
    ::close(input.fd);
    return result;
}

std::optional<int> readInputOrReport(const QString &path, InputKind kind, QByteArray &bytes)
{
    warnOfTerminal(path, kind);
    QString error;
    const ReadResult result = readInput(path, kind, bytes, error);
    if (result == ReadResult::Read)
        return std::nullopt;
    return reportFailure(path, result, error);
}

InputStream::~InputStream()
{
    if (owned_)
        ::close(fd_);
}

std::optional<int> InputStream::openOrReport()
{
    warnOfTerminal(path_, kind_);
    if (path_ == u"-") {
        fd_ = STDIN_FILENO;
    } else {
        const platform::InputFile input = platform::openInputFile(path_);
        if (input.status != platform::InputFile::Status::Opened)
            return reportFailure(path_, ReadResult::Failed, input.why);
        fd_ = input.fd;
        owned_ = true;
    }
    QString error;
    if (const ReadResult result = sizeOf(fd_, kind_, size_, error); result != ReadResult::Read)
        return reportFailure(path_, result, error);
    return std::nullopt;
}

std::optional<int> InputStream::readOrReport(QByteArray &bytes)
{
    QString error;
    qsizetype got = 0;
    if (const ReadResult result = readPiece(fd_, kind_, read_, bytes, got, error); result != ReadResult::Read)
        return reportFailure(path_, result, error);
    return std::nullopt;
}

QString inputName(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : shownPath(path);
}

// Malformed sequences, overlong forms, surrogates and code points past
// U+10FFFF are no UTF-8.
qsizetype firstNonUtf8Byte(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // overlong
            else if (lead == 0xED)
                high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;  // overlong
            else if (lead == 0xF4)
                high = 0x8F;  // past U+10FFFF
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (data[i + k] < 0x80 || data[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

int firstNonUtf8Line(QByteArrayView bytes)
{
    const qsizetype bad = firstNonUtf8Byte(bytes);
    if (bad < 0)
        return 0;
    return int(bytes.first(bad).count('\n')) + 1;
}

QString decodeUtf8(const QByteArray &bytes)
{
    const QByteArrayView view = bytes.startsWith(kUtf8Bom) ? QByteArrayView(bytes).sliced(3)
                                                           : QByteArrayView(bytes);
    return QString::fromUtf8(view);
}

} // namespace cli
