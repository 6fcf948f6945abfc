/*
 * Reads a mode's input from a file or standard input under a size limit set by its kind, and turns
 * what storage reports into messages and exit codes. readInput takes the whole input and leaves
 * the reporting to its caller, readInputOrReport adds it, and InputStream does the same piece by
 * piece after being opened. In the reporting functions an empty optional means success and a
 * number is the exit code to end with. The remaining functions open a depot folder and deal with
 * UTF-8 bytes.
 */
#include "cli/text_input.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "platform/terminal.h"
#include "storage/bounded_read.h"
#include "sheets/csv.h"

namespace cli {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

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
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case InputKind::FleetSheet:
        break;
    }
    return {kMostSheetBytes, "fleet sheet"};
}

QString tooLarge(InputKind kind)
{
    const InputRules rules = rulesOf(kind);
    // Whole division: a limit of 1024 * 1024 bytes reads "1 MiB", and one that is no whole number
    // of MiB would be rounded down.
    return QStringLiteral("larger than %1 MiB, far more than any %2; refused unread")
        .arg(rules.mostBytes / kMiB)
        .arg(QLatin1String(rules.what));
}

// The command line's result for what storage tells, and what is said of it.
ReadResult resultOf(files::ReadStatus status, InputKind kind, const files::BoundedInput &input, QString &error)
{
    // `error` is set for failures only. The size message is made here, as it depends on the kind
    // of input; for the other failures the storage's own reason is passed on.
    switch (status) {
    case files::ReadStatus::Read:
        return ReadResult::Read;
    case files::ReadStatus::TooLarge:
        error = tooLarge(kind);
        return ReadResult::TooLarge;
    case files::ReadStatus::Missing:
    case files::ReadStatus::NotPlainFile:
    case files::ReadStatus::Link:
    case files::ReadStatus::Failed:
        break;
    }
    error = input.why();
    return ReadResult::Failed;
}

// Opens the input: standard input for "-".
files::ReadStatus openInput(files::BoundedInput &input, const QString &path)
{
    return path == u"-" ? input.openStandardInput() : input.open(path);
}

void warnOfTerminal(const QString &path, InputKind kind)
{
    // Someone at a terminal would otherwise wait for a program that waits for them.
    if (path == u"-" && platform::isTerminal(platform::Stream::Input))
        printError(programMessage(QStringLiteral("reading the %1 from standard input until Ctrl+D")
                       .arg(QLatin1String(rulesOf(kind).what))));
}

// The message for a read that failed, and the exit code.
int reportFailure(const QString &path, ReadResult result, const QString &error)
{
    // An input over its limit counts as refused, not as unreadable, and so has an exit code of its
    // own.
    if (result == ReadResult::TooLarge) {
        printError(QStringLiteral("%1: %2").arg(inputName(path), error));
        return ExitRefused;
    }
    printError(programMessage(QStringLiteral("cannot read %1: %2").arg(inputName(path), error)));
    return ExitFileError;
}

} // namespace

qint64 mostBytesOf(InputKind kind)
{
    return rulesOf(kind).mostBytes;
}

QString tooLargeInput(InputKind kind)
{
    return tooLarge(kind);
}

ReadResult readInput(const QString &path, InputKind kind, QByteArray &bytes, QString &error)
{
    files::BoundedInput input(mostBytesOf(kind));
    // Reading follows only a successful opening. An input found too large on opening never reaches
    // readAll, so `bytes` is emptied here; after any other failure to open it stays as the caller
    // passed it.
    files::ReadStatus status = openInput(input, path);
    if (status == files::ReadStatus::Read)
        status = input.readAll(bytes);
    else if (status == files::ReadStatus::TooLarge)
        bytes.clear();
    return resultOf(status, kind, input, error);
}

std::optional<int> readInputOrReport(const QString &path, InputKind kind, QByteArray &bytes)
{
    // Said before the input is opened, since the read then waits for the keyboard.
    warnOfTerminal(path, kind);
    QString error;
    const ReadResult result = readInput(path, kind, bytes, error);
    if (result == ReadResult::Read)
        return std::nullopt;
    return reportFailure(path, result, error);
}

InputStream::InputStream(QString path, InputKind kind)
    : path_(std::move(path)), kind_(kind), input_(mostBytesOf(kind))
{
}

// To be called once before readOrReport, which reads from the input opened here.
std::optional<int> InputStream::openOrReport()
{
    warnOfTerminal(path_, kind_);
    QString error;
    if (const ReadResult result = resultOf(openInput(input_, path_), kind_, input_, error); result != ReadResult::Read)
        return reportFailure(path_, result, error);
    return std::nullopt;
}

std::optional<int> InputStream::readOrReport(QByteArray &bytes)
{
    QString error;
    qsizetype got = 0;
    // The limit is judged here as well, so an input found too large only while being read is
    // refused with the same message and exit code as one refused on opening. An empty optional
    // tells that the read did not fail, not that bytes came: the count in `got` is not handed on.
    if (const ReadResult result = resultOf(input_.readPiece(bytes, got), kind_, input_, error); result != ReadResult::Read)
        return reportFailure(path_, result, error);
    return std::nullopt;
}

std::optional<files::Depot> openDepotOrReport(const QString &path, const char *mode, int &exitCode)
{
    QString why;
    files::DepotOpening opening = files::DepotOpening::Failed;
    std::optional<files::Depot> depot = files::openDepot(path, opening, why);
    // Set on success too, so the caller need not initialise it.
    exitCode = depot ? ExitOk : ExitFileError;
    // A path that is no folder gets a message about how the mode is used. `mode` is the option
    // without its dashes: "to-fleet" is shown as --to-fleet.
    if (opening == files::DepotOpening::NotAFolder) {
        printError(programMessage(QStringLiteral("%1 is not a folder; --%2 reads a folder that holds one folder per charger")
                                      .arg(shownPath(path), QLatin1String(mode))));
    } else if (!depot) {
        printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(path), why)));
        printNothingWritten();
    }
    return depot;
}

QString inputName(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : shownPath(path);
}

int firstNonUtf8Line(QByteArrayView bytes)
{
    const qsizetype bad = firstNonUtf8Byte(bytes);
    if (bad < 0)
        return 0;
    // Lines count from 1, which leaves 0 free for "all valid". If the first bad byte is at offset
    // 3, after "a", a line feed and "b", one line feed precedes it and the result is 2.
    return int(bytes.first(bad).count('\n')) + 1;
}

QString decodeUtf8(const QByteArray &bytes)
{
    // Skips the three bytes of a leading byte order mark. Invalid bytes do not fail the conversion
    // but become replacement characters, so a caller that must refuse them has to ask
    // firstNonUtf8Line about the bytes themselves.
    const QByteArrayView view = bytes.startsWith(kUtf8Bom) ? QByteArrayView(bytes).sliced(3)
                                                           : QByteArrayView(bytes);
    return QString::fromUtf8(view);
}

} // namespace cli
