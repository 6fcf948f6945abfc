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

// Reads `fd` to its end, or to one byte past `most`.
ReadResult readAll(int fd, InputKind kind, QByteArray &bytes, QString &error)
{
    const qint64 most = rulesOf(kind).mostBytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > most) {
            error = tooLarge(kind);
            return ReadResult::TooLarge;
        }
        bytes.reserve(qsizetype(status.st_size));
    }
    bytes.clear();
    for (;;) {
        const qsizetype used = bytes.size();
        const qsizetype wanted = qsizetype(std::min<qint64>(kChunk, most + 1 - used));
        bytes.resize(used + wanted);
        const ssize_t got = ::read(fd, bytes.data() + used, std::size_t(wanted));
        if (got < 0 && errno == EINTR) {
            bytes.resize(used);
            continue;
        }
        if (got < 0) {
            error = systemError(errno);
            bytes.clear();
            return ReadResult::Failed;
        }
        bytes.resize(used + got);
        if (bytes.size() > most) {
            error = tooLarge(kind);
            bytes.clear();
            return ReadResult::TooLarge;
        }
        if (got == 0) {
            bytes.squeeze();  // a depot's files are held together: none keeps a chunk's room
            return ReadResult::Read;
        }
    }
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
    // Someone at a terminal would otherwise wait for a program that waits for them.
    if (path == u"-" && isatty(STDIN_FILENO))
        printError(QStringLiteral("oskel-wizard: reading the %1 from standard input until Ctrl+D")
                       .arg(QLatin1String(rulesOf(kind).what)));
    QString error;
    switch (readInput(path, kind, bytes, error)) {
    case ReadResult::Read:
        return std::nullopt;
    case ReadResult::TooLarge:
        printError(QStringLiteral("%1: %2").arg(inputName(path), error));
        return ExitRefused;
    case ReadResult::Failed:
        break;
    }
    printError(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(inputName(path), error));
    return ExitFileError;
}

QString inputName(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : shownPath(path);
}

namespace {
// Where the first byte of a malformed UTF-8 sequence is (overlong forms,
// surrogates and code points past U+10FFFF included), or -1.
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
} // namespace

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
