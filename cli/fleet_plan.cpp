/*
 * Works out what a fleet sheet would do to a depot folder, prints that plan, and can apply it
 * later. Planning compares the file each accepted row gives with the one in the depot, and keeps
 * for both a short mark instead of the contents. Applying reads the sheet a second time, holds
 * each row against the plan entry at the same position and the depot file against its mark, and
 * gathers the files in one batch that is committed only after the last row has matched. Printing
 * the plan never reaches the batch.
 */
#include "cli/fleet_plan.h"

#include "cli/answer_fields.h"
#include "cli/answer_values.h"
#include "cli/cli.h"
#include "cli/config_to_answers.h"
#include "cli/console.h"
#include "cli/fleet_rows.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "storage/batch_save.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace cli {

namespace {

using Kind = PlannedCharger::Kind;

QByteArray digestOf(const QByteArray &file)
{
    return QCryptographicHash::hash(file, QCryptographicHash::Sha256);
}

// A secret answer as a plan shows it: whether it is empty, nothing more.
QString shownAnswer(FieldId field, const WizardChoices &choices)
{
    // An empty secret falls through to its written value, so a key being set or removed still
    // shows as a change between empty and (hidden).
    const FieldRules &rules = kFields[field];
    if (rules.secret && !(choices.*rules.text).isEmpty())
        return QStringLiteral("(hidden)");
    return writtenValue(field, choices);
}

// The answers that differ between two files the wizard could have written,
// each read back as --to-answers reads it.
void tellChanges(PlannedCharger &charger, const QByteArray &current, const QByteArray &file)
{
    const CapturedErrors findings;  // --check tells what is wrong with the current file
    const ReadBack was = readBackBytes(current, [] { return QString(); });
    const ReadBack becomes = readBackBytes(file, [] { return QString(); });
    if (!was.choices || !becomes.choices) {
        charger.note = QStringLiteral("its current file is not one the wizard could have written");
        return;
    }
    for (int field = 0; field < FieldCount; ++field) {
        // The written values are compared, not the shown ones: two different pass phrases both
        // show as (hidden), and comparing those would lose the change.
        const QString before = writtenValue(FieldId(field), *was.choices);
        const QString after = writtenValue(FieldId(field), *becomes.choices);
        if (before != after)
            charger.changes.push_back({FieldId(field), shownAnswer(FieldId(field), *was.choices),
                                       shownAnswer(FieldId(field), *becomes.choices)});
    }
    // Reached with files whose bytes differ, so no differing answer means that only the way they
    // are written differs.
    if (charger.changes.empty())
        charger.note = QStringLiteral("the same answers, written otherwise");
}

QString chargerFilePath(const QString &depot, const QString &name)
{
    return QDir(depot).filePath(name + u'/' + QLatin1String(kConfigFileName));
}

// What stands at a charger's file, to tell whether it changed between the
// plan and its writing: nothing (no file), the digest of what was read, or
// why it could not be read. `current` and `error` get the file and the why.
QByteArray fileMark(const QString &path, QByteArray &current, QString &error)
{
    const QFileInfo info(path);
    // A link whose target is gone does not exist for QFileInfo, yet something stands there; it
    // goes on to be read instead of counting as no file.
    if (!info.exists() && !info.isSymLink())
        return {};
    // The prefix keeps this mark from being empty, which would mean that there is no file. The
    // reason is part of the mark, so a file that later fails for another reason counts as changed.
    if (readInput(path, InputKind::ConfigurationFile, current, error) != ReadResult::Read)
        return "unread: " + error.toUtf8();
    // Even an empty file has a digest of 32 bytes, so it is not taken for a missing one.
    return digestOf(current);
}

// What writing `file` for the charger does to its folder in `depot`.
void compareWithDepot(PlannedCharger &charger, const QByteArray &file, const QString &depot)
{
    QByteArray current;
    QString error;
    charger.current = fileMark(chargerFilePath(depot, charger.name), current, error);
    if (charger.current.isEmpty()) {
        charger.kind = Kind::Added;
        return;
    }
    charger.kind = Kind::Changed;
    // An unreadable file still counts as changed, since the plan would replace it; the note stands
    // in for the list of answers.
    if (!error.isEmpty()) {
        charger.note = QStringLiteral("its current file cannot be read: %1").arg(error);
        return;
    }
    if (current == file) {
        charger.kind = Kind::Unchanged;
        return;
    }
    tellChanges(charger, current, file);
}

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Added:
        return QStringLiteral("added");
    case Kind::Changed:
        return QStringLiteral("changed");
    case Kind::Unchanged:
        return QStringLiteral("unchanged");
    case Kind::Refused:
        return QStringLiteral("refused");
    }
    // Each kind returns above; a kind added to the enum without a case would print as an empty
    // word.
    return {};
}

// "changed: row 4 (bay-3): Wi-Fi SSID: Old -> New; VPN password: (hidden) -> (hidden)";
// a refused row's problems are said on standard error, as --fleet says them.
QString plannedLine(const PlannedCharger &charger)
{
    // The name is filled in last, so a "%2" inside it is not taken for a place still to fill.
    QString line = QStringLiteral("%1: row %2 (%3)").arg(kindText(charger.kind)).arg(charger.row).arg(shownValue(charger.name));
    QStringList changes;
    for (const AnswerChange &change : charger.changes)
        changes << answerChangeText(change, QStringLiteral("->"));
    if (!charger.note.isEmpty())
        changes << charger.note;
    return changes.isEmpty() ? line : line + QStringLiteral(": ") + changes.join(QStringLiteral("; "));
}

} // namespace

QString answerChangeText(const AnswerChange &change, const QString &arrow)
{
    // One call with all four texts fills the places in a single pass, so a value containing "%3"
    // stays as it is.
    return QStringLiteral("%1: %2 %3 %4").arg(fieldName(change.field), shownValue(change.was), arrow, shownValue(change.becomes));
}

qsizetype FleetPlan::count(PlannedCharger::Kind kind) const
{
    return std::ranges::count_if(chargers, [kind](const PlannedCharger &charger) { return charger.kind == kind; });
}

bool FleetPlan::changesDepot() const
{
    // One refused row holds back the whole plan: with 9 added and 1 refused this is false, and
    // applying writes none of the 9.
    return !refused && !cancelled && count(Kind::Refused) == 0 && (count(Kind::Added) > 0 || count(Kind::Changed) > 0);
}

FleetPlan planFleet(const ModeRequest &request, const FleetProgress &progress)
{
    FleetPlan plan;
    plan.depot = request.output;
    qsizetype listed = 0;
    const FleetReading reading = readFleetRows(request, [&](FleetRow &&row, qsizetype expectedRows) {
        PlannedCharger charger;
        charger.row = row.row;
        charger.name = row.name;
        if (row.problems.isEmpty()) {
            charger.digest = digestOf(row.file);
            compareWithDepot(charger, row.file, request.output);
        } else {
            charger.kind = Kind::Refused;
            // Past the first kMostListed problems the others are only counted, as --fleet counts them.
            for (const QString &problem : std::as_const(row.problems)) {
                // The limit runs over the whole sheet, not per row: with two places left, a row
                // with three problems keeps two and adds one to the unlisted.
                if (listed < kMostListed) {
                    charger.problems << problem;
                    ++listed;
                } else {
                    ++plan.unlisted;
                }
            }
        }
        plan.chargers.push_back(std::move(charger));
        const auto done = qsizetype(plan.chargers.size());
        // The expected count is an estimate and can be 0 or too low; the larger of the two keeps
        // the third row from showing as 3 of 0.
        return !progress || progress(done, std::max(expectedRows, done));
    });
    plan.source = reading.source;
    plan.refused = reading.refused;
    plan.cancelled = reading.stopped;
    return plan;
}

FleetApplied applyFleetPlan(const ModeRequest &request, const FleetPlan &plan, const FleetProgress &progress)
{
    using Result = FleetApplied::Result;
    FleetApplied applied;
    if (!plan.changesDepot())
        return applied;
    const CapturedErrors errors;  // a sheet now refused says why here
    BatchSave batch(request.output, QString::fromLatin1(kConfigFileName));
    std::vector<WrittenCharger> written;
    const qsizetype total = plan.count(Kind::Added) + plan.count(Kind::Changed);
    std::optional<BatchOutcome> failed;
    std::optional<Result> stopped;
    std::size_t next = 0;
    const FleetReading reading = readFleetRows(request, [&](FleetRow &&row, qsizetype) {
        // Every row uses up one plan entry, unchanged ones included, so sheet and plan stay in
        // step. A row past the plan's end finds no entry and counts as a changed sheet.
        const PlannedCharger *planned = next < plan.chargers.size() ? &plan.chargers[next++] : nullptr;
        if (!planned || planned->row != row.row || planned->name != row.name || !row.problems.isEmpty()
            || planned->digest != digestOf(row.file)) {
            stopped = Result::SheetChanged;
            return false;
        }
        if (planned->kind == Kind::Unchanged)
            return true;
        // Reported before each file is added: with three to write, 0, 1 and 2 of 3 here, then 3 of
        // 3 after the reading.
        if (progress && !progress(qsizetype(written.size()), total)) {
            stopped = Result::Cancelled;
            return false;
        }
        // Listed before the batch takes the file, because a failure names its charger by position
        // in this list, and a changed depot is told with its last entry.
        written.push_back({row.row, row.name});
        failed = batch.add(row.name, row.file);
        // Checked once the batch holds the depot's lock (from its first
        // file on): a file another writer changed since the plan is not
        // replaced unseen.
        QByteArray current;
        QString error;
        // For an added charger both marks are empty as long as no file has appeared there.
        if (!failed && fileMark(chargerFilePath(request.output, row.name), current, error) != planned->current) {
            stopped = Result::DepotChanged;
            return false;
        }
        return !failed;
    });
    // Catches rows gone from the end: a plan of 5 against a sheet of 4 stops at 4. A reading
    // stopped early also leaves entries over, hence the other conditions.
    if (!stopped && !failed && !reading.refused && next != plan.chargers.size())
        stopped = Result::SheetChanged;
    if (!stopped && reading.refused)
        stopped = Result::SheetChanged;
    // The last chance to cancel, after all rows have matched and before the commit.
    if (!stopped && !failed && progress && !progress(total, total))
        stopped = Result::Cancelled;
    if (stopped) {
        batch.abandon();
        applied.result = *stopped;
        applied.messages = errors.lines();
        if (*stopped == Result::SheetChanged)
            applied.messages << QStringLiteral("%1 is no longer what was shown; nothing was changed").arg(plan.source);
        if (*stopped == Result::DepotChanged)
            applied.messages << QStringLiteral("%1 changed since it was shown; nothing was changed")
                                    .arg(shownPath(chargerFilePath(request.output, written.back().name)));
        return applied;
    }
    const BatchOutcome outcome = failed ? *failed : batch.commit();
    // Failed also covers files partly replaced and files the disk did not confirm, so it does not
    // mean the depot is as it was; the messages tell which.
    applied.result = outcome.result == BatchOutcome::Result::Written         ? Result::Written
                     : outcome.result == BatchOutcome::Result::NothingChanged ? Result::NothingChanged
                                                                               : Result::Failed;
    applied.messages = batchOutcomeText(outcome, written, request.output);
    return applied;
}

int runFleetPlan(const ModeRequest &request)
{
    Progress checking(QStringLiteral("Checking"), 0);
    const FleetPlan plan = planFleet(request, [&checking](qsizetype done, qsizetype total) {
        checking.advance(done, total);
        return true;
    });
    checking.finish();
    if (plan.refused)
        return *plan.refused;
    // Grouped by kind, in the sheet's order within each: rows 2 changed, 3 added and 4 changed
    // print as 3, 2, 4.
    for (const Kind kind : {Kind::Added, Kind::Changed, Kind::Unchanged, Kind::Refused}) {
        for (const PlannedCharger &charger : plan.chargers) {
            if (charger.kind == kind)
                printOut(plannedLine(charger));
        }
    }
    const qsizetype refused = plan.count(Kind::Refused);
    printOut(QStringLiteral("%1 added, %2 changed, %3 unchanged, %4 refused under %5; --dry-run writes nothing")
                 .arg(plan.count(Kind::Added))
                 .arg(plan.count(Kind::Changed))
                 .arg(plan.count(Kind::Unchanged))
                 .arg(refused)
                 .arg(QDir::toNativeSeparators(plan.depot)));
    if (refused == 0)
        return ExitOk;
    for (const PlannedCharger &charger : plan.chargers) {
        for (const QString &problem : charger.problems)
            printError(rowProblemText(plan.source, charger.row, charger.name, problem));
    }
    if (plan.unlisted > 0)
        printError(QStringLiteral("%1: %2").arg(plan.source, notListed(plan.unlisted)));
    printError(refusedRowsText(refused, qsizetype(plan.chargers.size())));
    return ExitRefused;
}

} // namespace cli
