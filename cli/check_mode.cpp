// --check: what in a configuration file the wizard could not have written,
// for one file or for every charger of a depot.
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/text_input.h"
#include "core/reading_back.h"
#include "core/spelling.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace cli {

namespace {

// No finding but warnings.
bool faultless(const ConfigReading &reading)
{
    // The list of findings is capped, so faults that were only counted must be asked for too;
    // otherwise a file whose listed findings are all warnings would pass.
    return reading.unlistedFaults == 0
        && std::all_of(reading.findings.cbegin(), reading.findings.cend(),
                       [](const ConfigFinding &finding) { return finding.warning; });
}

// Prints the findings of a file read, named `name`, and, when it has
// findings or `told` asks for it, the line that sums them up. Whether the
// wizard could have written it.
bool checkReading(const QString &name, const ConfigReading &reading, bool told)
{
    // Starting from the unlisted counts makes the totals cover the whole file, not just the
    // findings printed.
    qsizetype faults = reading.unlistedFaults;
    qsizetype warnings = reading.unlistedWarnings;
    for (const ConfigFinding &finding : reading.findings)
        (finding.warning ? warnings : faults) += 1;
    // Without `told`, a file with warnings alone prints nothing, not even the warnings.
    if (faults == 0 && !told)
        return true;
    for (const ConfigFinding &finding : reading.findings)
        printOut(locatedFinding(name, finding));
    if (const qsizetype unlisted = reading.unlistedFaults + reading.unlistedWarnings)
        printOut(located(name, 0, notListed(unlisted)));
    const QString warned =
        warnings == 0 ? QString()
                      : QStringLiteral(" (%1 warning%2: the wizard warns about such values but saves "
                                       "them)")
                            .arg(warnings)
                            .arg(warnings == 1 ? "" : "s");
    // Warnings do not fail the file; they are only mentioned behind the verdict.
    if (faults == 0) {
        printOut(located(name, 0, QStringLiteral("no findings; the wizard could have written this file%1").arg(warned)));
        return true;
    }
    printOut(located(name, 0, QStringLiteral("%1 finding%2%3").arg(faults).arg(faults == 1 ? "" : "s").arg(warned)));
    return false;
}

QString counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Puts each charger visited into one of three groups: sound, with findings, or unread by reason.
// The groups add up to `checked`, and the exit code follows from them.
int checkDepot(const ModeRequest &request)
{
    // Set by openDepotOrReport() when it returns no depot.
    int exitCode = ExitOk;
    const std::optional<files::Depot> depot = openDepotOrReport(request.input, "check", exitCode);
    if (!depot)
        return exitCode;
    qsizetype checked = 0;
    qsizetype sound = 0;
    qsizetype withFindings = 0;
    // Indexed by the enum's value, so a new reason needs room here and an entry in `reasonNames`
    // below.
    std::array<qsizetype, 4> unread{};  // by files::Unread
    files::walkDepot(*depot, mostBytesOf(InputKind::ConfigurationFile), [&](const files::ChargerVisit &visit) {
        ++checked;
        QString why = visit.why;
        files::Unread kind = visit.unread;
        switch (visit.kind) {
        case files::ChargerVisit::Kind::Charger: {
            const ConfigReading reading = readConfigFile(visit.bytes);
            // A sound charger is only counted, without working out its path for a message. With
            // --verbose it goes through checkReading() and gets its own line.
            if (!request.verbose && faultless(reading))
                ++sound;  // named nowhere
            else
                (checkReading(shownPath(visit.filePath), reading, request.verbose) ? sound : withFindings) += 1;
            return true;
        }
        // Counts as a finding rather than as unreadable, so it leads to ExitRefused and not to
        // ExitFileError.
        case files::ChargerVisit::Kind::TooLarge:
            printOut(located(shownPath(visit.filePath), 0, tooLargeInput(InputKind::ConfigurationFile)));
            ++withFindings;
            return true;
        // A linked folder is counted under links, whatever reason the visit carries.
        case files::ChargerVisit::Kind::LinkedFolder:
            kind = files::Unread::Link;
            break;
        case files::ChargerVisit::Kind::UnreadableFolder:
        case files::ChargerVisit::Kind::UnreadableFile:
            break;
        }
        // Only the unreadable kinds get here; the other cases have returned. These go to
        // printError(), while findings are results and go to printOut().
        printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(visit.filePath), why)));
        ++unread[std::size_t(kind)];
        return true;
    });
    QStringList reasons;
    using files::Unread;
    // Gives the order in which the reasons are told. The total is summed from this table, so a
    // reason left out would be missing from the exit code too.
    const std::pair<Unread, const char *> reasonNames[] = {
        {Unread::Permission, "permission"}, {Unread::NotPlainFile, "not a plain file"},
        {Unread::Link, "a link"}, {Unread::Other, "other"}};
    qsizetype unreadable = 0;
    for (const auto &[kind, what] : reasonNames) {
        if (const qsizetype count = unread[std::size_t(kind)]) {
            reasons << QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(count);
            unreadable += count;
        }
    }
    printOut(QStringLiteral("%1: %2 checked: %3 sound, %4 with findings, %5 could not be read%6")
                 .arg(shownPath(request.input), counted(checked, "charger", "chargers"))
                 .arg(sound)
                 .arg(withFindings)
                 .arg(unreadable)
                 .arg(reasons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons.join(QStringLiteral(", ")))));
    // Unreadable chargers outweigh findings, as the check is then incomplete: 9 sound, 2 with
    // findings and 1 unread give ExitFileError.
    if (unreadable > 0)
        return ExitFileError;
    return withFindings > 0 ? ExitRefused : ExitOk;
}

} // namespace

// "-" is tested first, so it means standard input even where a folder has that name. A single file
// passes true for `told` and so always gets a line that sums it up.
int runCheck(const ModeRequest &request)
{
    if (request.input != u"-" && QFileInfo(request.input).isDir())
        return checkDepot(request);
    const QString name = inputName(request.input);
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(request.input, InputKind::ConfigurationFile, bytes))
        return *failed;
    return checkReading(name, readConfigFile(bytes), true) ? ExitOk : ExitRefused;
}

} // namespace cli
