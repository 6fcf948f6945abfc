// The window's one command-line check, linked into the window's part of the
// program without the modes.
#include "cli/cli.h"
#include "cli/console.h"
#include "sheets/spreadsheet.h"
#include "cli/window_arguments.h"
#include "storage/save_file.h"

#include <QFile>
#include <QFileInfo>

namespace cli {

int judgeWindowFile(int argc, char *argv[])
{
    const char *file = fileToOpen(argc, argv);
    if (!file)
        return ExitOk;
    const QString path = QFile::decodeName(file);
    // A fleet's sheet given without its mode would open as a configuration
    // file whose every line is a finding.
    if (namesSheet(path)) {
        printError(programMessage(QStringLiteral("%1 is a sheet, not a configuration file; did you mean --fleet %1 "
                                                 "--output DEPOT?")
                                      .arg(path)));
        return ExitUsage;
    }
    if (inExistingFolder(path))
        return ExitOk;
    printError(programMessage(
        QStringLiteral("cannot open %1: there is no folder %2").arg(path, QFileInfo(path).path())));
    return ExitUsage;
}

} // namespace cli
