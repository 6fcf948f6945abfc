// --fleet: one configuration file per row of a spreadsheet, all or nothing.
#include "cli/charger_name.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/csv.h"
#include "cli/answer_fields.h"
#include "cli/modes.h"
#include "cli/spreadsheet.h"
#include "core/route.h"
#include "core/spelling.h"
#include "cli/text_input.h"
#include "storage/batch_save.h"
#include "core/config_file.h"

#include <QDir>
#include <QHash>
#include <optional>

namespace cli {

namespace {

struct Column {
    std::optional<FieldId> field;
    QString header;
};

// The sheet as read: its header understood, its rows still unchecked.
struct Sheet {
    QString source;
    bool spreadsheet = false;  // an .xlsx or .ods file, not CSV
    QStringList headers;
    std::vector<Column> columns;
    qsizetype nameIndex = 0;
    QHash<int, qsizetype> columnOfField;
    std::vector<CsvRecord> records;  // the header first

    QString header(qsizetype column) const { return headers[column].trimmed(); }
    qsizetype rows() const { return qsizetype(records.size()) - 1; }

    // Rows as the spreadsheet shows them: the header is row 1 of CSV; a
    // spreadsheet file says where each row stands.
    int row(std::size_t record) const { return spreadsheet ? records[record].line : int(record) + 1; }
    // A column by its number, or by its letters where the sheet shows them.
    QString columnName(qsizetype column) const
    {
        return spreadsheet ? columnLetters(column) : QString::number(column + 1);
    }
    // column "Wi-Fi SSID", or column F "Wi-Fi SSID" in a spreadsheet file.
    QString columnText(qsizetype column) const
    {
        return QStringLiteral("column %1\"%2\"")
            .arg(spreadsheet ? columnLetters(column) + u' ' : QString(), shownValue(header(column)));
    }
    // Where the header's problems are: the CSV file's line, the sheet's row.
    QString headerPlace() const
    {
        return spreadsheet ? QStringLiteral("%1: row %2").arg(source).arg(records.front().line)
                           : QStringLiteral("%1:%2").arg(source).arg(records.front().line);
    }
};

struct Charger {
    int row = 0;
    QString name;
    QByteArray file;
};

// The header: every column names an answer, or is the name column. Lists
// what is wrong with it. `nameColumn` is the one --name-column gives.
QStringList understandHeader(Sheet &sheet, const std::optional<QString> &nameColumn)
{
    const QString nameHeader = nameColumn.value_or(QLatin1String(kNameColumn));
    std::optional<qsizetype> nameIndex;
    QStringList problems;
    QStringList unknown;  // the columns that name no answer
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
        const QString header = sheet.header(c);
        Column column{fieldNamed(header), header};
        if (looseForm(header) == looseForm(nameHeader) && !header.isEmpty()) {
            if (nameIndex)
                problems << QStringLiteral("column \"%1\" appears twice").arg(shownValue(header));
            nameIndex = c;
        } else if (header.isEmpty()) {
            problems << QStringLiteral("column %1 has no name").arg(sheet.columnName(c));
        } else if (!column.field) {
            unknown << header;
        }
        if (column.field) {
            if (sheet.columnOfField.contains(*column.field))
                problems << QStringLiteral("\"%1\" and \"%2\" name the same answer")
                                .arg(shownValue(sheet.header(sheet.columnOfField[*column.field])), shownValue(header));
            else
                sheet.columnOfField.insert(*column.field, c);
        }
        sheet.columns.push_back(column);
    }
    // A name column given on the command line and not found is the misspelt
    // one: the columns close to it are not blamed.
    QStringList meant;
    if (!nameIndex && nameColumn) {
        QStringList headers;
        for (qsizetype c = 0; c < sheet.headers.size(); ++c)
            headers << sheet.header(c);
        meant = closestSpellings(*nameColumn, headers);
        problems.prepend(QStringLiteral("the name column \"%1\" (--name-column) is not in the header%2")
                             .arg(shownValue(*nameColumn),
                                  meant.isEmpty() ? QString()
                                                  : QStringLiteral("; did you mean %1?").arg(quotedList(meant))));
    }
    for (const QString &header : std::as_const(unknown)) {
        if (meant.contains(header))
            continue;
        QString problem = QStringLiteral("no answer is named \"%1\"").arg(shownValue(header));
        // A misspelt name column is meant as the name column, not as an answer.
        QString hint = nameIndex ? QString() : didYouMean(header, {nameHeader});
        if (hint.isEmpty())
            hint = closestFieldNames(header);
        problem += hint.isEmpty() ? QStringLiteral(" (give the name column with --name-column)")
                                  : QStringLiteral("; ") + hint;
        problems << problem;
    }
    if (!nameIndex && !nameColumn)
        problems << QStringLiteral("no column \"%1\" names the chargers; choose the column with --name-column")
                        .arg(nameHeader);
    sheet.nameIndex = nameIndex.value_or(0);
    return problems;
}

// Reads the CSV and its header; on failure reports why and sets the exit code.
std::optional<Sheet> readSheet(const QString &csvPath, const std::optional<QString> &nameColumn, int &exitCode)
{
    Sheet sheet;
    sheet.source = inputName(csvPath);
    const SheetFormat format = sheetFormatOf(csvPath);
    sheet.spreadsheet = format != SheetFormat::Csv;
    exitCode = ExitRefused;
    auto fail = [&](int line, const QString &text) {
        printError(located(sheet.source, line, text));
        printNothingWritten();
        return std::nullopt;
    };

    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(csvPath, InputKind::FleetSheet, bytes)) {
        exitCode = *failed;
        return std::nullopt;
    }
    if (const int line = sheet.spreadsheet ? 0 : firstNonUtf8Line(bytes))
        return fail(line, QStringLiteral("not UTF-8 text; export the sheet as \"CSV UTF-8\""));
    CsvTable table = sheet.spreadsheet ? readSpreadsheet(bytes, format) : parseCsv(bytes);
    if (!table.error.isEmpty())
        return fail(table.errorLine, table.error);
    if (table.records.empty())
        return fail(0, QStringLiteral("empty; the first row names the columns"));
    if (table.records.size() == 1)
        return fail(0, QStringLiteral("no chargers: there is a header row but no row below it"));

    sheet.records = std::move(table.records);
    sheet.headers = sheet.records.front().fields.toList();
    const QStringList problems = understandHeader(sheet, nameColumn);
    if (!problems.isEmpty()) {
        for (const QString &problem : problems)
            printError(QStringLiteral("%1: %2").arg(sheet.headerPlace(), problem));
        printNothingWritten();
        return std::nullopt;
    }
    return sheet;
}

// One row through every check of the window, as the window's pages ask.
QStringList answerProblems(const Sheet &sheet, const CsvRecord &record, int row, WizardChoices &choices)
{
    if (record.fields.size() != sheet.headers.size())
        return {QStringLiteral("the row has %1 fields, the header %2").arg(record.fields.size()).arg(sheet.headers.size())};
    Answers answers;
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
        const Column &column = sheet.columns[std::size_t(c)];
        if (!column.field)
            continue;
        Answer &answer = answers[*column.field];
        answer.writtenName = column.header;
        answer.line = row;
        setWrittenValue(answer, record.fields[c]);
    }
    // Which column an answer came from, as the sheet names it.
    auto column = [&](FieldId field) {
        const Answer &answer = answers[field];
        if (!sheet.columnOfField.contains(field))
            return QStringLiteral("no column \"%1\"").arg(QLatin1String(kFields[field].name));
        const QString where = sheet.columnText(sheet.columnOfField[field]);
        return answer.given ? QStringLiteral("%1 = \"%2\"").arg(where, shownValue(answer.value))
                            : where + QStringLiteral(" (empty)");
    };
    QStringList problems;
    for (int field = 0; field < FieldCount; ++field) {
        const Answer &answer = answers[field];
        if (const QString damage = numberDamage(answer.value, kFields[field].kind); !damage.isEmpty())
            problems << QStringLiteral("%1: %2").arg(column(FieldId(field)), damage);
    }
    if (!problems.isEmpty())
        return problems;
    for (const Problem &problem : takeAnswers(answers, choices))
        problems << QStringLiteral("%1: %2").arg(column(*problem.field), problem.text);
    if (!problems.isEmpty())
        return problems;
    for (const Refusal &refusal : routeRefusals(choices))
        problems << (refusal.field ? QStringLiteral("%1: %2").arg(column(*refusal.field), refusal.message)
                                   : refusal.message);
    return problems;
}

// Every row is checked before anything is written. The chargers, or none
// after every refused row is listed.
std::optional<std::vector<Charger>> judgeRows(const Sheet &sheet)
{
    const QString nameColumn = sheet.columnText(sheet.nameIndex);
    std::vector<Charger> chargers;
    chargers.reserve(std::size_t(sheet.rows()));
    QHash<QString, std::size_t> chargerOfName;  // by the folder it shares on Windows, or looks like
    chargerOfName.reserve(sheet.rows());
    int refusedRows = 0;
    Progress checking(QStringLiteral("Checking"), sheet.rows());
    for (std::size_t r = 1; r < sheet.records.size(); ++r) {
        checking.advance(qsizetype(r) - 1);
        const CsvRecord &record = sheet.records[r];
        const int row = sheet.row(r);
        const QString name = record.fields.value(sheet.nameIndex).trimmed();
        WizardChoices choices;
        QStringList problems = answerProblems(sheet, record, row, choices);
        if (record.fields.size() == sheet.headers.size()) {
            const QString damage = numberDamage(name, FieldKind::Text);
            const QString badName = damage.isEmpty() ? chargerNameProblem(name) : damage;
            const auto first = chargerOfName.constFind(chargerNameKey(name));
            if (!badName.isEmpty()) {
                problems << QStringLiteral("%1: %2").arg(nameColumn, badName);
            } else if (first != chargerOfName.cend()) {
                const QString reason = sameNameReason(chargers[*first].name, name);
                problems << QStringLiteral("%1: the name \"%2\" is already used by row %3%4")
                                .arg(nameColumn, shownValue(name))
                                .arg(chargers[*first].row)
                                .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
            } else {
                chargerOfName.insert(chargerNameKey(name), chargers.size());
            }
        }
        chargers.push_back({row, name, problems.isEmpty() ? composeConfigFile(choices) : QByteArray()});
        if (!problems.isEmpty()) {
            ++refusedRows;
            const QString where = QStringLiteral("%1: row %2%3").arg(sheet.source).arg(row).arg(
                name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shownValue(name)));
            for (const QString &problem : std::as_const(problems))
                printError(QStringLiteral("%1, %2").arg(where, problem));
        }
    }
    checking.finish();
    if (refusedRows > 0) {
        printError(QStringLiteral("oskel-wizard: %1 of %2 rows refused; nothing written").arg(refusedRows).arg(sheet.rows()));
        return std::nullopt;
    }
    return chargers;
}

// "row 5 (bay-3)", or "rows 5 (bay-3) to 9 (bay-7)".
QString rowsText(const std::vector<Charger> &chargers, std::size_t first, std::size_t last)
{
    auto row = [&](std::size_t i) { return QStringLiteral("%1 (%2)").arg(chargers[i].row).arg(shownValue(chargers[i].name)); };
    return first == last ? QStringLiteral("row ") + row(first)
                         : QStringLiteral("rows %1 to %2").arg(row(first), row(last));
}

// Writes every charger's file, all or nothing.
int writeFiles(const QString &outputDir, const std::vector<Charger> &chargers)
{
    const QString fileName = QString::fromLatin1(kConfigFileName);
    const QString shownDir = QDir::toNativeSeparators(outputDir);
    std::vector<BatchFile> files;
    files.reserve(chargers.size());
    for (const Charger &charger : chargers)
        files.push_back({charger.name, charger.file});
    Progress writing(QStringLiteral("Writing "), qsizetype(files.size()));
    const BatchOutcome outcome =
        saveBatch(outputDir, fileName, files, [&](std::size_t done) { writing.advance(qsizetype(done)); });
    writing.finish();

    auto target = [&](std::size_t i) { return QDir(shownDir).filePath(chargers[i].name + u'/' + fileName); };
    if (outcome.failedFile)
        printError(QStringLiteral("oskel-wizard: row %1: cannot %2 %3: %4")
                       .arg(chargers[*outcome.failedFile].row)
                       .arg(outcome.result == BatchOutcome::Result::PartlyReplaced ? QStringLiteral("replace")
                                                                                   : QStringLiteral("write"))
                       .arg(target(*outcome.failedFile), outcome.reason));
    switch (outcome.result) {
    case BatchOutcome::Result::Written:
        printOut(QStringLiteral("Wrote %1 configuration file%2 under %3")
                     .arg(chargers.size())
                     .arg(chargers.size() == 1 ? "" : "s", shownDir));
        return ExitOk;
    case BatchOutcome::Result::NothingChanged:
        if (!outcome.failedFile)
            printError(QStringLiteral("oskel-wizard: cannot write under %1: %2").arg(shownDir, outcome.reason));
        printError(QStringLiteral("oskel-wizard: nothing was changed under %1").arg(shownDir));
        return ExitFileError;
    case BatchOutcome::Result::PartlyReplaced: {
        const std::size_t failed = *outcome.failedFile;
        if (failed > 0)
            printError(QStringLiteral("oskel-wizard: replaced: %1").arg(rowsText(chargers, 0, failed - 1)));
        printError(QStringLiteral("oskel-wizard: not replaced, as they were: %1")
                       .arg(rowsText(chargers, failed, chargers.size() - 1)));
        return ExitFileError;
    }
    case BatchOutcome::Result::NotOnDisk:
        printError(QStringLiteral("oskel-wizard: every file under %1 was replaced, but the disk did not confirm "
                                  "that it holds them: %2")
                       .arg(shownDir, outcome.reason));
        return ExitFileError;
    }
    return ExitFileError;
}

} // namespace

int runFleet(const ModeRequest &request)
{
    int exitCode = ExitOk;
    std::optional<Sheet> sheet = readSheet(request.input, request.nameColumn, exitCode);
    if (!sheet)
        return exitCode;
    const std::optional<std::vector<Charger>> chargers = judgeRows(*sheet);
    sheet.reset();  // the chargers hold all that is written
    if (!chargers)
        return ExitRefused;
    return writeFiles(request.output, *chargers);
}

} // namespace cli
