// --fleet: one configuration file per row of a spreadsheet, all or nothing.
#include "cli/charger_name.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/csv.h"
#include "cli/depot_lock.h"
#include "cli/fields.h"
#include "cli/modes.h"
#include "core/route.h"
#include "cli/save.h"
#include "core/spelling.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace cli {

namespace {

// Spreadsheet rows: the header is row 1.
int rowNumber(std::size_t recordIndex)
{
    return int(recordIndex) + 1;
}

struct Column {
    std::optional<FieldId> field;
    QString header;
};

struct Charger {
    int row = 0;
    QString name;
    QByteArray file;
};

struct WriteFailure {
    int row = 0;
    QString path;
    QString reason;
};

struct WriteOutcome {
    qsizetype written = 0;
    std::vector<WriteFailure> failures;  // by row
};

// Saves every charger's file in its own folder. Each save waits for its file
// to reach the disk, so several run at once; after a failure no further save
// begins.
WriteOutcome writeChargers(const QString &outputDir, const std::vector<Charger> &chargers, Progress &progress)
{
    std::atomic<std::size_t> next{0};
    std::atomic<qsizetype> written{0};
    std::atomic<bool> failed{false};
    std::mutex failuresLock;
    WriteOutcome outcome;
    auto work = [&](bool showsProgress) {
        const QDir dir(outputDir);
        while (!failed) {
            const std::size_t i = next++;
            if (i >= chargers.size())
                return;
            const Charger &charger = chargers[i];
            const QString path = dir.filePath(charger.name + u'/' + QLatin1String(kConfigFileName));
            const QString reason = makeFolders(dir.filePath(charger.name)).isEmpty()
                ? saveConfiguration(path, charger.file)
                : QStringLiteral("cannot create the folder");
            if (!reason.isEmpty()) {
                const std::lock_guard<std::mutex> lock(failuresLock);
                outcome.failures.push_back({charger.row, path, reason});
                failed = true;
                return;
            }
            const qsizetype done = ++written;
            if (showsProgress)
                progress.advance(done);
        }
    };
    const unsigned workers = std::clamp(2 * std::thread::hardware_concurrency(), 4u, 16u);
    std::vector<std::thread> helpers;
    for (unsigned w = 1; w < workers; ++w)
        helpers.emplace_back(work, false);
    work(true);
    for (std::thread &helper : helpers)
        helper.join();
    outcome.written = written;
    std::sort(outcome.failures.begin(), outcome.failures.end(),
              [](const WriteFailure &a, const WriteFailure &b) { return a.row < b.row; });
    return outcome;
}

} // namespace

int runFleet(const QString &csvPath, const QString &outputDir, const QString &nameColumn)
{
    const QString source = inputName(csvPath);
    auto fail = [&](int line, const QString &text) {
        printError(line > 0 ? QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(text)
                            : QStringLiteral("%1: %2").arg(source, text));
        printError(QStringLiteral("oskel-wizard: nothing written"));
        return ExitRefused;
    };

    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(csvPath, InputKind::FleetSheet, bytes))
        return *failed;
    if (const int line = firstNonUtf8Line(bytes))
        return fail(line, QStringLiteral("not UTF-8 text; export the sheet as \"CSV UTF-8\""));
    const CsvTable table = parseCsv(bytes);
    if (!table.error.isEmpty())
        return fail(table.errorLine, table.error);
    if (table.records.empty())
        return fail(0, QStringLiteral("empty; the first row names the columns"));
    if (table.records.size() == 1)
        return fail(0, QStringLiteral("no chargers: there is a header row but no row below it"));

    // The header: every column names an answer, or is the name column.
    const QStringList headers = table.records.front().fields;
    std::vector<Column> columns;
    std::optional<qsizetype> nameIndex;
    QHash<int, qsizetype> columnOfField;
    QStringList headerProblems;
    for (qsizetype c = 0; c < headers.size(); ++c) {
        const QString header = headers[c].trimmed();
        Column column{fieldNamed(header), header};
        if (looseForm(header) == looseForm(nameColumn) && !header.isEmpty()) {
            if (nameIndex)
                headerProblems << QStringLiteral("column \"%1\" appears twice").arg(shownValue(header));
            nameIndex = c;
        } else if (header.isEmpty()) {
            headerProblems << QStringLiteral("column %1 has no name").arg(c + 1);
        } else if (!column.field) {
            QString problem = QStringLiteral("no answer is named \"%1\"").arg(shownValue(header));
            const QString hint = closestFieldNames(header);
            problem += hint.isEmpty() ? QStringLiteral(" (give the name column with --name-column)")
                                      : QStringLiteral("; ") + hint;
            headerProblems << problem;
        }
        if (column.field) {
            if (columnOfField.contains(*column.field))
                headerProblems << QStringLiteral("\"%1\" and \"%2\" name the same answer")
                                      .arg(shownValue(headers[columnOfField[*column.field]].trimmed()), shownValue(header));
            else
                columnOfField.insert(*column.field, c);
        }
        columns.push_back(column);
    }
    if (!nameIndex)
        headerProblems << QStringLiteral("no column \"%1\" names the chargers; choose the column with "
                                         "--name-column")
                              .arg(nameColumn);
    if (!headerProblems.isEmpty()) {
        for (const QString &problem : headerProblems)
            printError(QStringLiteral("%1:%2: %3").arg(source).arg(table.records.front().line).arg(problem));
        printError(QStringLiteral("oskel-wizard: nothing written"));
        return ExitRefused;
    }

    // Every row is checked before anything is written.
    const qsizetype rows = qsizetype(table.records.size()) - 1;
    std::vector<Charger> chargers;
    chargers.reserve(std::size_t(rows));
    QHash<QString, int> rowOfName;
    int refusedRows = 0;
    Progress checking(QStringLiteral("Checking"), rows);
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        checking.advance(qsizetype(r) - 1);
        const CsvRecord &record = table.records[r];
        const int row = rowNumber(r);
        const QString name = record.fields.value(*nameIndex).trimmed();
        const QString where = QStringLiteral("%1: row %2%3").arg(source).arg(row).arg(
            name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shownValue(name)));
        const QString nameHeader = shownValue(headers[*nameIndex].trimmed());
        QStringList problems;
        if (record.fields.size() != headers.size()) {
            problems << QStringLiteral("the row has %1 fields, the header %2").arg(record.fields.size()).arg(headers.size());
        } else {
            Answers answers;
            for (qsizetype c = 0; c < headers.size(); ++c) {
                if (!columns[std::size_t(c)].field)
                    continue;
                Answer &answer = answers[*columns[std::size_t(c)].field];
                answer.writtenName = columns[std::size_t(c)].header;
                answer.line = row;
                answer.value = valueOf(record.fields[c], &answer.given);
            }
            WizardChoices choices;
            // Which column an answer came from, as the sheet names it.
            auto column = [&](FieldId field) {
                const Answer &answer = answers[field];
                if (answer.given)
                    return QStringLiteral("column \"%1\" = \"%2\"").arg(shownValue(answer.writtenName), shownValue(answer.value));
                if (columnOfField.contains(field))
                    return QStringLiteral("column \"%1\" (empty)").arg(shownValue(headers[columnOfField[field]].trimmed()));
                return QStringLiteral("no column \"%1\"").arg(QLatin1String(kFields[field].name));
            };
            for (const Problem &problem : takeAnswers(answers, choices))
                problems << QStringLiteral("%1: %2").arg(column(*problem.field), problem.text);
            if (problems.isEmpty()) {
                for (const Refusal &refusal : routeRefusals(choices)) {
                    if (refusal.field)
                        problems << QStringLiteral("%1: %2").arg(column(*refusal.field), refusal.message);
                    else
                        problems << refusal.message;
                }
            }
            const QString badName = chargerNameProblem(name);
            if (!badName.isEmpty())
                problems << QStringLiteral("column \"%1\": %2").arg(nameHeader, badName);
            else if (const auto first = rowOfName.constFind(chargerNameKey(name)); first != rowOfName.cend()) {
                const QString reason = sameNameReason(chargers[std::size_t(*first) - 2].name, name);
                problems << QStringLiteral("column \"%1\": the name \"%2\" is already used by row %3%4")
                                .arg(nameHeader, shownValue(name))
                                .arg(*first)
                                .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
            } else {
                rowOfName.insert(chargerNameKey(name), row);
            }
            if (problems.isEmpty())
                chargers.push_back({row, name, composeConfigFile(choices)});
        }
        if (!problems.isEmpty()) {
            ++refusedRows;
            chargers.push_back({row, name, {}});
            for (const QString &problem : problems)
                printError(QStringLiteral("%1, %2").arg(where, problem));
        }
    }
    checking.finish();
    if (refusedRows > 0) {
        printError(QStringLiteral("oskel-wizard: %1 of %2 rows refused; nothing written").arg(refusedRows).arg(rows));
        return ExitRefused;
    }

    // Then every file is written.
    QDir dir(outputDir);
    if (QFileInfo(outputDir).exists() && !QFileInfo(outputDir).isDir()) {
        printError(QStringLiteral("oskel-wizard: %1 is not a folder; nothing written").arg(outputDir));
        return ExitFileError;
    }
    if (const QString failure = makeFolders(outputDir); !failure.isEmpty()) {
        printError(QStringLiteral("oskel-wizard: cannot create the folder %1: %2; nothing written").arg(outputDir, failure));
        return ExitFileError;
    }
    if (!writable(QFileInfo(outputDir))) {
        printError(QStringLiteral("oskel-wizard: cannot write into %1: the folder is read-only; nothing written")
                       .arg(outputDir));
        return ExitFileError;
    }
    const DepotLock lock(outputDir);
    if (!lock.held()) {
        printError(QStringLiteral("oskel-wizard: cannot write into %1: %2; nothing written").arg(outputDir, lock.error()));
        return ExitFileError;
    }
    Progress writing(QStringLiteral("Writing "), rows);
    const WriteOutcome outcome = writeChargers(outputDir, chargers, writing);
    writing.finish();
    if (!outcome.failures.empty()) {
        for (const WriteFailure &failure : outcome.failures)
            printError(QStringLiteral("oskel-wizard: row %1: cannot write %2: %3")
                           .arg(failure.row)
                           .arg(failure.path, failure.reason));
        printError(QStringLiteral("oskel-wizard: %1 of %2 files were written; the others were not")
                       .arg(outcome.written)
                       .arg(rows));
        return ExitFileError;
    }
    const qsizetype written = outcome.written;
    printOut(QStringLiteral("Wrote %1 configuration files under %2").arg(written).arg(QDir::toNativeSeparators(outputDir)));
    return ExitOk;
}

} // namespace cli
