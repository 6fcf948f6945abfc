// --to-fleet: a depot's configuration files as one spreadsheet, the one
// --fleet turns back into the same files.
#include "cli/answer_values.h"
#include "cli/charger_name.h"
#include "cli/cli.h"
#include "cli/config_to_answers.h"
#include "cli/console.h"
#include "cli/depot_sheet.h"
#include "cli/modes.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "sheets/cell_values.h"
#include "sheets/csv.h"
#include "storage/folder_access.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <optional>

namespace cli {

namespace {

// The charger's answers, proven before they are kept: a row of them gives
// its file back (cells of other columns are empty, as good as none). Empty
// when they do not, with `differs` set.
std::optional<Charger> chargerOf(const QString &folder, const WizardChoices &choices, const QByteArray &file,
                                 QString &differs)
{
    Charger charger{folder, {}};
    Answers answers;
    for (int i = 0; i < FieldCount; ++i) {
        const FieldId field = FieldId(i);
        if (!differsFromStart(field, choices))
            continue;
        const QString value = writtenValue(field, choices);
        Answer &answer = answers[field];
        answer.writtenName = fieldName(field);
        setWrittenValue(answer, value);
        charger.values.emplace_back(field, value);
    }
    differs = answersGiveBack(answers, file);
    // --fleet takes such a value for a spreadsheet's damage.
    if (differs.isEmpty() && looksCutShort(folder, FieldKind::Text))
        differs = QStringLiteral("its name looks like a number a spreadsheet cut short, which --fleet refuses");
    for (const auto &[field, value] : charger.values) {
        if (differs.isEmpty() && looksCutShort(answers[field].value, kFields[field].kind))
            differs = QStringLiteral("%1 = %2 looks like a number a spreadsheet cut short, which --fleet refuses")
                          .arg(QLatin1String(kFields[field].name), shownValue(answers[field].value));
    }
    if (!differs.isEmpty())
        return std::nullopt;
    charger.values.shrink_to_fit();
    return charger;
}

// Why the charger at `name` could not come back from a sheet, naming the
// folder, where the sheet would lose it or --fleet would refuse it; empty
// when it could.
QString refusalOf(const QByteArray &name, const QString &folderName)
{
    if (QFile::encodeName(folderName) != name)
        return QStringLiteral("its name is not UTF-8 text, which a sheet cannot hold");
    return chargerNameProblem(folderName);
}

// What the walk over the depot gathers for the sheet.
struct Gathering {
    QString depotPath;
    Chargers chargers;
    QHash<QString, std::size_t> chargerOfName;  // as in --fleet: names that share a folder on Windows
    int exitCode = ExitOk;       // the worst of the chargers refused or not read so far
    std::optional<int> stopped;  // the exit code of a run that ends with nothing written
};

// Whether the charger the walk came to cannot be a row: said, and counted
// in the gathering's exit code, the walk going on.
bool refusedAsRow(const files::ChargerVisit &visit, Gathering &gathering)
{
    const QString &folder = visit.folderName;
    QString why;
    switch (visit.kind) {
    case files::ChargerVisit::Kind::UnreadableFolder:
        printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(visit.folderPath), visit.why)));
        gathering.exitCode = std::max<int>(gathering.exitCode, ExitFileError);
        return true;
    case files::ChargerVisit::Kind::LinkedFolder:
        // --fleet writes through no link, so such a charger could not come back.
        why = QStringLiteral("it is a link to a folder, which --fleet does not write through; copy the "
                             "charger's folder into the depot instead");
        break;
    case files::ChargerVisit::Kind::Charger:
    case files::ChargerVisit::Kind::UnreadableFile:
    case files::ChargerVisit::Kind::TooLarge:
        why = refusalOf(visit.name, folder);
        break;
    }
    const auto same = gathering.chargerOfName.constFind(chargerNameKey(folder));
    if (why.isEmpty() && same != gathering.chargerOfName.cend()) {
        const QString other = gathering.chargers.name(*same);
        why = QStringLiteral("its name is taken by \"%1\" (%2)").arg(shownValue(other), sameNameReason(other, folder));
    }
    if (!why.isEmpty()) {
        printError(programMessage(QStringLiteral("%1 cannot come back from a sheet: %2")
                       .arg(shownPath(visit.folderPath), why)));
        gathering.exitCode = std::max<int>(gathering.exitCode, ExitRefused);
        return true;
    }
    const QString &path = visit.filePath;
    if (visit.kind == files::ChargerVisit::Kind::TooLarge) {
        printError(QStringLiteral("%1: %2").arg(shownPath(path), tooLargeInput(InputKind::ConfigurationFile)));
        gathering.exitCode = std::max<int>(gathering.exitCode, ExitRefused);
        return true;
    }
    if (visit.kind == files::ChargerVisit::Kind::UnreadableFile) {
        printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(path), visit.why)));
        gathering.exitCode = std::max<int>(gathering.exitCode, ExitFileError);
        return true;
    }
    return false;
}

// Takes the charger the walk came to as a row. Whether the walk goes on.
bool gatherCharger(const files::ChargerVisit &visit, Gathering &gathering)
{
    if (refusedAsRow(visit, gathering))
        return true;
    const QString &folder = visit.folderName;
    const QString &path = visit.filePath;
    const ReadBack read = readBackBytes(visit.bytes, [&] { return shownPath(path); });
    if (!read.choices) {
        gathering.exitCode = std::max(gathering.exitCode, read.exitCode);
        return true;
    }
    QString why;
    std::optional<Charger> charger = chargerOf(folder, *read.choices, read.bytes, why);
    if (!charger) {
        printError(programMessage(QStringLiteral("%1 cannot be told as a row (%2); nothing written")
                       .arg(shownPath(path), why)));
        gathering.stopped = ExitRefused;
        return false;
    }
    // --fleet reads no more rows than this: a larger sheet could not come back.
    if (gathering.chargers.size() == std::size_t(kMostCsvRecords - 1)) {
        printError(programMessage(
            QStringLiteral("%1: %2; nothing written").arg(shownPath(gathering.depotPath), tooManyRecords())));
        gathering.stopped = ExitRefused;
        return false;
    }
    gathering.chargerOfName.insert(chargerNameKey(folder), gathering.chargers.size());
    if (!gathering.chargers.add(*charger, why)) {
        printError(programMessage(QStringLiteral("%1; nothing written").arg(why)));
        gathering.stopped = ExitFileError;
        return false;
    }
    return true;
}

} // namespace

int runToFleet(const ModeRequest &request)
{
    int exitCode = ExitOk;
    const std::optional<files::Depot> depot = openDepotOrReport(request.input, "to-fleet", exitCode);
    if (!depot)
        return exitCode;
    Gathering gathering;
    gathering.depotPath = request.input;
    gathering.chargerOfName.reserve(qsizetype(depot->entries()));
    files::walkDepot(*depot, mostBytesOf(InputKind::ConfigurationFile),
                     [&](const files::ChargerVisit &visit) { return gatherCharger(visit, gathering); });
    if (gathering.stopped)
        return *gathering.stopped;
    if (gathering.exitCode != ExitOk) {
        printNothingWritten();
        return gathering.exitCode;
    }
    if (gathering.chargers.empty()) {
        printError(programMessage(QStringLiteral("no folder under %1 holds a %2; nothing written")
                       .arg(shownPath(request.input), QLatin1String(kConfigFileName))));
        return ExitRefused;
    }
    return writeDepotSheet(gathering.chargers, request.input, request.output);
}

} // namespace cli
