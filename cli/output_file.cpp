#include "cli/output_file.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "core/spelling.h"
#include "storage/save_file.h"

#include <unistd.h>

namespace cli {

int writeOutput(const QString &path, const QByteArray &bytes)
{
    if (path == u"-") {
        if (writeOut(bytes))
            return ExitOk;
        printError(QStringLiteral("oskel-wizard: cannot write to standard output"));
        return ExitFileError;
    }
    // The window's own save.
    QString why;
    QString failure;
    const std::unique_ptr<ReplacementFile> file = openForReplacement(path, &why);
    if (!file)
        failure = why;
    else if (!writeAndCommit(*file, bytes, &why))
        failure = QStringLiteral("the write failed (%1); an earlier file of that name is unchanged").arg(why);
    if (!failure.isEmpty()) {
        printError(QStringLiteral("oskel-wizard: cannot write %1: %2").arg(path, failure));
        return ExitFileError;
    }
    printOut(QStringLiteral("Wrote %1").arg(path));
    return ExitOk;
}

int writeText(const QString &path, const QString &text)
{
    return writeUtf8Text(path, text.toUtf8());
}

int writeUtf8Text(const QString &path, const QByteArray &utf8)
{
    const bool toTerminal = path == u"-" && isatty(STDOUT_FILENO);
    return writeOutput(path, toTerminal ? shownMessage(QString::fromUtf8(utf8)).toUtf8() : utf8);
}

} // namespace cli
