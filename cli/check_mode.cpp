// --check: what in a configuration file the wizard could not have written.
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/text_input.h"
#include "core/reading_back.h"
#include "core/spelling.h"

namespace cli {

int runCheck(const ModeRequest &request)
{
    const QString name = inputName(request.input);
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(request.input, InputKind::ConfigurationFile, bytes))
        return *failed;
    const ConfigReading reading = readConfigFile(bytes);
    qsizetype faults = reading.unlistedFaults;
    qsizetype warnings = reading.unlistedWarnings;
    for (const ConfigFinding &finding : reading.findings) {
        (finding.warning ? warnings : faults) += 1;
        printOut(locatedFinding(name, finding));
    }
    if (const qsizetype unlisted = reading.unlistedFaults + reading.unlistedWarnings)
        printOut(located(name, 0, notListed(unlisted)));
    const QString warned =
        warnings == 0 ? QString()
                      : QStringLiteral(" (%1 warning%2: the wizard warns about such values but saves "
                                       "them)")
                            .arg(warnings)
                            .arg(warnings == 1 ? "" : "s");
    if (faults == 0) {
        printOut(located(name, 0, QStringLiteral("no findings; the wizard could have written this file%1").arg(warned)));
        return ExitOk;
    }
    printOut(located(name, 0, QStringLiteral("%1 finding%2%3").arg(faults).arg(faults == 1 ? "" : "s").arg(warned)));
    return ExitRefused;
}

} // namespace cli
