// The fleet's sheet read and judged: --fleet, its plan and the depot
// window's import take their rows from here.
#include "cli/fleet_rows.h"

#include "cli/answer_fields.h"
#include "cli/charger_name.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/workbook_module.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/route.h"
#include "core/spelling.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <optional>
#include <utility>

namespace cli {

namespace {

struct Column {
    std::optional<FieldId> field;
    QString header;
};

// The sheet's header, understood; its rows are checked as they are read.
struct Sheet {
    QString source;
    bool spreadsheet = false;  // an .xlsx or .ods file, not CSV
    SheetChoice choice;        // an .xlsx or .ods file's sheet
    QStringList headers;
    int headerLine = 0;
    std::vector<Column> columns;
    qsizetype nameIndex = 0;
    QHash<int, qsizetype> columnOfField;

    QString header(qsizetype column) const { return headers[column].trimmed(); }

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
        return spreadsheet ? QStringLiteral("%1: row %2").arg(source).arg(headerLine)
                           : QStringLiteral("%1:%2").arg(source).arg(headerLine);
    }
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

// A workbook's cells that are no text cells, judged by the answer of their
// column: what each one that gives its answer gives (a whole number as
// digits) goes into `taken`; the rest are refused, each with its cell.
QStringList cellTypeProblems(const Sheet &sheet, const CsvRecord &record, int row, QHash<qsizetype, QString> &taken)
{
    QStringList problems;
    for (const TypedCell &cell : record.typed) {
        if (cell.column >= sheet.headers.size())
            continue;  // past the header: the row is refused for its width
        const Column &column = sheet.columns[std::size_t(cell.column)];
        const bool name = cell.column == sheet.nameIndex;
        if (!column.field && !name)
            continue;
        QString value = record.fields[cell.column];
        const QString problem = cellTypeProblem(cell.type, name ? nullptr : &kFields[*column.field], value);
        if (problem.isEmpty()) {
            taken.insert(cell.column, value);
            continue;
        }
        const QString shown = record.fields[cell.column];
        problems << QStringLiteral("%1 \"%2\"%3: %4")
                        .arg(cellPlace(sheet.choice.chosen, cell.column, row), shownValue(sheet.header(cell.column)),
                             shown.isEmpty() ? QString() : QStringLiteral(" = \"%1\"").arg(shownValue(shown)), problem);
    }
    return problems;
}

// One row through every check of the window, as the window's pages ask.
QStringList answerProblems(const Sheet &sheet, const CsvRecord &record, int row, WizardChoices &choices)
{
    if (record.fields.size() != sheet.headers.size())
        return {QStringLiteral("the row has %1 fields, the header %2").arg(record.fields.size()).arg(sheet.headers.size())};
    QHash<qsizetype, QString> taken;  // the typed cells' values, as their answers take them
    if (const QStringList problems = cellTypeProblems(sheet, record, row, taken); !problems.isEmpty())
        return problems;
    Answers answers;
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
        const Column &column = sheet.columns[std::size_t(c)];
        if (!column.field)
            continue;
        Answer &answer = answers[*column.field];
        answer.writtenName = column.header;
        answer.line = row;
        setWrittenValue(answer, taken.contains(c) ? taken.value(c) : record.fields[c]);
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
        if (const QString damage = numberDamage(answer.value, kFields[field].kind, !sheet.spreadsheet); !damage.isEmpty())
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

// The sheet's header, then each row through every check, a name used
// twice included.
class Judge {
public:
    Judge(const ModeRequest &request, Sheet &sheet) : request_(request), sheet_(sheet) {}

    // The exit code once the sheet's header is refused, else none.
    std::optional<int> takeHeader(CsvRecord &&record)
    {
        sheet_.headers = record.fields.toList();
        sheet_.headerLine = record.line;
        const QStringList problems = understandHeader(sheet_, request_.nameColumn);
        if (problems.isEmpty()) {
            nameColumn_ = sheet_.columnText(sheet_.nameIndex);
            return std::nullopt;
        }
        for (const QString &problem : problems)
            printError(QStringLiteral("%1: %2").arg(sheet_.headerPlace(), problem));
        printNothingWritten();
        return ExitRefused;
    }

    FleetRow judge(const CsvRecord &record)
    {
        ++rows_;
        FleetRow judged;
        // Rows as the spreadsheet shows them: the header is row 1 of CSV; a
        // spreadsheet file says where each row stands.
        judged.row = sheet_.spreadsheet ? record.line : int(rows_) + 1;
        judged.name = record.fields.value(sheet_.nameIndex).trimmed();
        const QString &name = judged.name;
        WizardChoices choices;
        judged.problems = answerProblems(sheet_, record, judged.row, choices);
        if (record.fields.size() == sheet_.headers.size()) {
            const QString damage = numberDamage(name, FieldKind::Text, !sheet_.spreadsheet);
            const QString badName = damage.isEmpty() ? chargerNameProblem(name) : damage;
            const auto first = earlier_.constFind(chargerNameKey(name));
            if (!badName.isEmpty()) {
                judged.problems << QStringLiteral("%1: %2").arg(nameColumn_, badName);
            } else if (first != earlier_.cend()) {
                const QString reason = sameNameReason(first->name, name);
                judged.problems << QStringLiteral("%1: the name \"%2\" is already used by row %3%4")
                                       .arg(nameColumn_, shownValue(name))
                                       .arg(first->row)
                                       .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
            } else {
                earlier_.insert(chargerNameKey(name), {judged.row, name});
            }
        }
        if (judged.problems.isEmpty())
            judged.file = composeConfigFile(choices);
        return judged;
    }

    qsizetype rows() const { return rows_; }

private:
    struct Named {
        int row = 0;
        QString name;
    };

    const ModeRequest &request_;
    Sheet &sheet_;
    QString nameColumn_;
    QHash<QString, Named> earlier_;  // by the folder it shares on Windows, or looks like
    qsizetype rows_ = 0;
};

// "row 5 (bay-3)", or "rows 5 (bay-3) to 9 (bay-7)".
QString rowsText(const std::vector<WrittenCharger> &chargers, std::size_t first, std::size_t last)
{
    auto row = [&](std::size_t i) { return QStringLiteral("%1 (%2)").arg(chargers[i].row).arg(shownValue(chargers[i].name)); };
    return first == last ? QStringLiteral("row ") + row(first)
                         : QStringLiteral("rows %1 to %2").arg(row(first), row(last));
}

} // namespace

QStringList batchOutcomeText(const BatchOutcome &outcome, const std::vector<WrittenCharger> &chargers,
                             const QString &output)
{
    const QString fileName = QString::fromLatin1(kConfigFileName);
    const QString shownDir = QDir::toNativeSeparators(output);
    auto target = [&](std::size_t i) { return QDir(shownDir).filePath(chargers[i].name + u'/' + fileName); };
    QStringList lines;
    if (outcome.failedFile)
        lines << programMessage(QStringLiteral("row %1: cannot %2 %3: %4")
                     .arg(chargers[*outcome.failedFile].row)
                     .arg(outcome.result == BatchOutcome::Result::PartlyReplaced ? QStringLiteral("replace")
                                                                                 : QStringLiteral("write"))
                     .arg(target(*outcome.failedFile), outcome.reason));
    switch (outcome.result) {
    case BatchOutcome::Result::Written:
        lines << QStringLiteral("Wrote %1 configuration file%2 under %3")
                     .arg(chargers.size())
                     .arg(chargers.size() == 1 ? "" : "s", shownDir);
        break;
    case BatchOutcome::Result::NothingChanged:
        if (!outcome.failedFile)
            lines << programMessage(QStringLiteral("cannot write under %1: %2").arg(shownDir, outcome.reason));
        lines << programMessage(QStringLiteral("nothing was changed under %1").arg(shownDir));
        break;
    case BatchOutcome::Result::PartlyReplaced: {
        const std::size_t failed = *outcome.failedFile;
        if (failed > 0)
            lines << programMessage(QStringLiteral("replaced: %1").arg(rowsText(chargers, 0, failed - 1)));
        lines << programMessage(QStringLiteral("not replaced, as they were: %1")
                     .arg(rowsText(chargers, failed, chargers.size() - 1)));
        break;
    }
    case BatchOutcome::Result::NotOnDisk:
        lines << programMessage(QStringLiteral("every file under %1 was replaced, but the disk did not confirm "
                                               "that it holds them: %2")
                     .arg(shownDir, outcome.reason));
        break;
    }
    return lines;
}

QString refusedRowsText(qsizetype refused, qsizetype rows)
{
    return programMessage(QStringLiteral("%1 of %2 rows refused; nothing written").arg(refused).arg(rows));
}

QString rowProblemText(const QString &source, int row, const QString &name, const QString &problem)
{
    return QStringLiteral("%1: row %2%3, %4")
        .arg(source)
        .arg(row)
        .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shownValue(name)), problem);
}

FleetReading readFleetRows(const ModeRequest &request, const FleetRowSink &rowSink)
{
    FleetReading result;
    Sheet sheet;
    sheet.source = inputName(request.input);
    result.source = sheet.source;
    const SheetFormat format = sheetFormatOf(request.input);
    sheet.spreadsheet = format != SheetFormat::Csv;
    InputStream input(request.input, InputKind::FleetSheet);
    if (const std::optional<int> failed = input.openOrReport()) {
        result.refused = failed;
        return result;
    }

    Judge judge(request, sheet);
    std::optional<int> stopped;  // the exit code of a reading stopped part-way
    bool header = true;
    qint64 consumed = 0;  // bytes of the input read into rows, to tell how many rows there are in all
    QFile file;
    auto expectedRows = [&] {
        const qint64 done = sheet.spreadsheet ? file.pos() : consumed;
        return input.size() > 0 && done > 0 ? qsizetype(double(judge.rows() + 1) * double(input.size()) / double(done)) : 0;
    };
    const RecordSink sink = [&](CsvRecord &&record) {
        if (std::exchange(header, false)) {
            stopped = judge.takeHeader(std::move(record));
            return !stopped;
        }
        const qsizetype expected = expectedRows();
        if (rowSink(judge.judge(record), expected))
            return true;
        result.stopped = true;
        return false;
    };
    SheetReading reading;
    if (sheet.spreadsheet) {
        if (!file.open(input.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            printError(programMessage(QStringLiteral("cannot read %1: %2").arg(sheet.source, file.errorString())));
            result.refused = ExitFileError;
            return result;
        }
        sheet.choice.wanted = request.sheet.value_or(QString());
        reading = readSpreadsheet(file, format, sheet.choice, sink);
    } else {
        reading = readCsv(
            [&](QByteArray &bytes) {
                stopped = input.readOrReport(bytes);
                return !stopped;
            },
            sink, &consumed);
    }
    result.rows = judge.rows();
    if (stopped)
        result.refused = stopped;
    if (result.refused || result.stopped)
        return result;
    auto fail = [&](int line, const QString &text) {
        printError(located(sheet.source, line, text));
        printNothingWritten();
        result.refused = ExitRefused;
        return result;
    };
    if (!reading.error.isEmpty())
        return fail(reading.errorLine, reading.error);
    if (header)
        return fail(0, QStringLiteral("empty; the first row names the columns"));
    if (result.rows == 0)
        return fail(0, QStringLiteral("no chargers: there is a header row but no row below it"));
    return result;
}

} // namespace cli
