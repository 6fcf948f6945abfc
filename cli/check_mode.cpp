// --check: what in a configuration file the wizard could not have written.
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/text_input.h"
#include "core/reading_back.h"

namespace cli {

int runCheck(const QString &path)
{
    const QString name = inputName(path);
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(path, InputKind::ConfigurationFile, bytes))
        return *failed;
    const ConfigReading reading = readConfigFile(bytes);
    qsizetype faults = reading.unlistedFaults;
    qsizetype warnings = reading.unlistedWarnings;
    for (const ConfigFinding &finding : reading.findings) {
        (finding.warning ? warnings : faults) += 1;
        printOut(locatedFinding(name, finding));
    }
    if (const qsizetype unlisted = reading.unlistedFaults + reading.unlistedWarnings)
        printOut(QStringLiteral("%1: %2").arg(name, notListed(unlisted)));
    const QString warned =
        warnings == 0 ? QString()
                      : QStringLiteral(" (%1 warning%2: the wizard warns about such values but saves "
                                       "them)")
                            .arg(warnings)
                            .arg(warnings == 1 ? "" : "s");
    if (faults == 0) {
        printOut(QStringLiteral("%1: no findings; the wizard could have written this file%2")
                     .arg(name, warned));
        return ExitOk;
    }
    printOut(QStringLiteral("%1: %2 finding%3%4").arg(name).arg(faults).arg(faults == 1 ? "" : "s").arg(warned));
    return ExitRefused;
}

} // namespace cli
