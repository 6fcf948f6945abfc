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

// A row accepted: its file is written already, or held until it is.
struct Charger {
    int row = 0;
    QString name;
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

// Composed files held before the first is written: a small fleet is written
// only once every row is checked; a large one is written as its rows are
// checked, so that its files are never all held.
constexpr qsizetype kMostHeldBytes = 16 * 1024 * 1024;

// Every row is checked as it is read, and each charger's file is written
// as a temporary file once its row is accepted; the files are put in place
// only when every row is accepted, and removed after the first refused row.
class Fleet {
public:
    Fleet(const ModeRequest &request, Sheet &sheet)
        : request_(request), sheet_(sheet), batch_(request.output, QString::fromLatin1(kConfigFileName)),
          checking_(QStringLiteral("Checking"), 0)
    {
    }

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

    // One row through every check; its file composed and written or held.
    void takeRow(const CsvRecord &record, qsizetype expectedRows)
    {
        ++rows_;
        checking_.advance(rows_ - 1, std::max(expectedRows, rows_));
        // Rows as the spreadsheet shows them: the header is row 1 of CSV; a
        // spreadsheet file says where each row stands.
        const int row = sheet_.spreadsheet ? record.line : int(rows_) + 1;
        const QString name = record.fields.value(sheet_.nameIndex).trimmed();
        WizardChoices choices;
        QStringList problems = answerProblems(sheet_, record, row, choices);
        if (record.fields.size() == sheet_.headers.size()) {
            const QString damage = numberDamage(name, FieldKind::Text, !sheet_.spreadsheet);
            const QString badName = damage.isEmpty() ? chargerNameProblem(name) : damage;
            const auto first = chargerOfName_.constFind(chargerNameKey(name));
            if (!badName.isEmpty()) {
                problems << QStringLiteral("%1: %2").arg(nameColumn_, badName);
            } else if (first != chargerOfName_.cend()) {
                const Charger &earlier = chargers_[*first];
                const QString reason = sameNameReason(earlier.name, name);
                problems << QStringLiteral("%1: the name \"%2\" is already used by row %3%4")
                                .arg(nameColumn_, shownValue(name))
                                .arg(earlier.row)
                                .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
            } else {
                chargerOfName_.insert(chargerNameKey(name), chargers_.size());
            }
        }
        chargers_.push_back({row, name});
        if (problems.isEmpty()) {
            keep(composeConfigFile(choices));
            return;
        }
        if (refusedRows_++ == 0) {  // nothing will be written
            batch_.abandon();
            held_.clear();
        }
        const QString where = QStringLiteral("%1: row %2%3").arg(sheet_.source).arg(row).arg(
            name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shownValue(name)));
        // Past the first kMostListed problems the others are only counted.
        for (const QString &problem : std::as_const(problems)) {
            if (listed_ < kMostListed) {
                printError(QStringLiteral("%1, %2").arg(where, problem));
                ++listed_;
            } else {
                ++unlisted_;
            }
        }
    }

    qsizetype rows() const { return rows_; }

    // After the last row: writes every file, or says why none is written.
    int finish()
    {
        checking_.advance(rows_, rows_);
        checking_.finish();
        if (refusedRows_ > 0) {
            if (unlisted_ > 0)
                printError(QStringLiteral("%1: %2").arg(sheet_.source, notListed(unlisted_)));
            printError(QStringLiteral("oskel-wizard: %1 of %2 rows refused; nothing written").arg(refusedRows_).arg(rows_));
            return ExitRefused;
        }
        return writeFiles();
    }

private:
    // Holds the file of the last charger accepted, or writes it.
    void keep(const QByteArray &file)
    {
        if (refusedRows_ > 0)
            return;
        heldBytes_ += file.size();
        held_.push_back(file);
        if (heldBytes_ > kMostHeldBytes)
            writeHeld(nullptr);
    }

    // Writes the files held as temporary files.
    void writeHeld(Progress *writing)
    {
        const std::size_t first = chargers_.size() - held_.size();
        for (std::size_t i = 0; i < held_.size(); ++i) {
            if (batch_.add(chargers_[first + i].name, held_[i]))
                break;  // the batch says why at its end
            if (writing)
                writing->advance(qsizetype(first + i + 1));
        }
        held_.clear();
        heldBytes_ = 0;
    }

    int writeFiles();

    const ModeRequest &request_;
    Sheet &sheet_;
    QString nameColumn_;
    BatchSave batch_;
    std::vector<Charger> chargers_;
    std::vector<QByteArray> held_;  // the files of the last chargers, not yet written
    qsizetype heldBytes_ = 0;
    QHash<QString, std::size_t> chargerOfName_;  // by the folder it shares on Windows, or looks like
    qsizetype rows_ = 0;
    int refusedRows_ = 0;
    qsizetype listed_ = 0;    // the problems printed
    qsizetype unlisted_ = 0;  // and those past kMostListed, only counted
    Progress checking_;
};

// "row 5 (bay-3)", or "rows 5 (bay-3) to 9 (bay-7)".
QString rowsText(const std::vector<Charger> &chargers, std::size_t first, std::size_t last)
{
    auto row = [&](std::size_t i) { return QStringLiteral("%1 (%2)").arg(chargers[i].row).arg(shownValue(chargers[i].name)); };
    return first == last ? QStringLiteral("row ") + row(first)
                         : QStringLiteral("rows %1 to %2").arg(row(first), row(last));
}

// Writes every charger's file, all or nothing.
int Fleet::writeFiles()
{
    const QString fileName = QString::fromLatin1(kConfigFileName);
    const QString shownDir = QDir::toNativeSeparators(request_.output);
    const std::vector<Charger> &chargers = chargers_;
    Progress writing(QStringLiteral("Writing "), qsizetype(chargers.size()));
    writeHeld(&writing);
    const BatchOutcome outcome = batch_.commit();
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
    Sheet sheet;
    sheet.source = inputName(request.input);
    const SheetFormat format = sheetFormatOf(request.input);
    sheet.spreadsheet = format != SheetFormat::Csv;
    InputStream input(request.input, InputKind::FleetSheet);
    if (const std::optional<int> failed = input.openOrReport())
        return *failed;

    Fleet fleet(request, sheet);
    std::optional<int> stopped;  // the exit code of a reading stopped part-way
    bool header = true;
    qint64 consumed = 0;  // bytes of the input read into rows, to tell how many rows there are in all
    QFile file;
    auto expectedRows = [&] {
        const qint64 done = sheet.spreadsheet ? file.pos() : consumed;
        return input.size() > 0 && done > 0 ? qsizetype(double(fleet.rows() + 1) * double(input.size()) / double(done)) : 0;
    };
    const RecordSink sink = [&](CsvRecord &&record) {
        if (std::exchange(header, false)) {
            stopped = fleet.takeHeader(std::move(record));
            return !stopped;
        }
        fleet.takeRow(record, expectedRows());
        return true;
    };
    SheetReading reading;
    if (sheet.spreadsheet) {
        if (!file.open(input.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            printError(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(sheet.source, file.errorString()));
            return ExitFileError;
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
    if (stopped)
        return *stopped;
    auto fail = [&](int line, const QString &text) {
        printError(located(sheet.source, line, text));
        printNothingWritten();
        return ExitRefused;
    };
    if (!reading.error.isEmpty())
        return fail(reading.errorLine, reading.error);
    if (header)
        return fail(0, QStringLiteral("empty; the first row names the columns"));
    if (fleet.rows() == 0)
        return fail(0, QStringLiteral("no chargers: there is a header row but no row below it"));
    return fleet.finish();
}

} // namespace cli
