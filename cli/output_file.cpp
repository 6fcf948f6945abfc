/*
 * Sends a mode's output either to standard output or into a replacement file, and turns the
 * outcome into an exit code. Each public function goes through writePieces, choosing only whether
 * the content is text; whole buffers are passed as a producer of a single piece. The producer
 * pulls the writer along, so nothing here holds more than the piece in hand.
 */
#include "cli/output_file.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "core/spelling.h"
#include "platform/terminal.h"
#include "storage/save_file.h"

namespace cli {

namespace {

// Writes what `produce` makes to standard output for "-", else to the file
// at `path` as writeOutput does; pieces to a terminal are shown as
// shownMessage shows text.
int writePieces(const QString &path, bool text, const std::function<bool(const TextWriter &)> &produce)
{
    if (path == u"-") {
        const bool toTerminal = text && platform::isTerminal(platform::Stream::Output);
        bool written = true;
        // Once a piece fails, the short circuit skips further writes and keeps returning false, so
        // a producer that goes on regardless cannot put later pieces after a gap.
        const bool produced = produce([&](QByteArrayView piece) {
            written = written
                && (toTerminal ? writeOut(shownMessage(QString::fromUtf8(piece)).toUtf8()) : writeOut(piece));
            return written;
        });
        if (!written)
            printError(programMessage(QStringLiteral("cannot write to standard output")));
        return written && produced ? ExitOk : ExitFileError;
    }
    // Keeps the producer's own verdict apart from the save's: a producer that stopped has already
    // said why, so below it gets the exit code without a second message.
    bool produced = true;
    // The window's own save.
    QString why;
    QString failure;
    const std::unique_ptr<ReplacementFile> file = openForReplacement(path, &why);
    if (!file)
        failure = why;
    else if (!writeAndCommit(*file, [&](const PieceWriter &write) { return produced = produce(write); }, &why)
             && produced)
        failure = QStringLiteral("the write failed (%1); an earlier file of that name is unchanged").arg(why);
    if (!produced)
        return ExitFileError;
    if (!failure.isEmpty()) {
        printError(programMessage(QStringLiteral("cannot write %1: %2").arg(path, failure)));
        return ExitFileError;
    }
    printOut(QStringLiteral("Wrote %1").arg(path));
    return ExitOk;
}

} // namespace

int writeOutput(const QString &path, const QByteArray &bytes)
{
    // Returns true even when the write fails: false would count as the producer stopping, and the
    // file branch would then leave out its message.
    return writePieces(path, false, [&](const TextWriter &write) {
        write(bytes);  // a failed write is said by the writer
        return true;
    });
}

int writeText(const QString &path, const QString &text)
{
    return writeUtf8Text(path, text.toUtf8());
}

int writeUtf8Text(const QString &path, const QByteArray &utf8)
{
    return writePieces(path, true, [&](const TextWriter &write) {
        write(utf8);
        return true;
    });
}

int writeUtf8Pieces(const QString &path, const std::function<bool(const TextWriter &)> &produce)
{
    return writePieces(path, true, produce);
}

int writeOutputPieces(const QString &path, const std::function<bool(const TextWriter &)> &produce)
{
    return writePieces(path, false, produce);
}

} // namespace cli
