// --to-fleet: a depot's configuration files as one spreadsheet, the one
// --fleet turns back into the same files.
#include "cli/answer_values.h"
#include "cli/charger_name.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/config_to_answers.h"
#include "cli/output_file.h"
#include "cli/record_spool.h"
#include "cli/workbook_module.h"
#include "sheets/csv_writing.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/spelling.h"
#include "storage/folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace cli {

namespace {

// What a row needs of a charger: only the answers that differ from the
// untouched window.
struct Charger {
    QString name;  // its folder's name
    std::vector<std::pair<FieldId, QString>> values;  // in page order
};

// What the rows need of every charger, kept until the columns are known:
// the names in UTF-8 one after another in one block, for the messages and
// the first column, and each charger's answers as one record of a spool,
// which leaves them in a temporary file once they are many, so that a depot
// of 100,000 chargers with many long answers costs little more than its
// names.
class Chargers {
public:
    // False, with `why` set, when the spool could not take the answers.
    bool add(const Charger &charger, QString &why)
    {
        names_ += charger.name.toUtf8();
        nameEnds_.push_back(names_.size());
        // Encoded in place, into a record that keeps its room from charger to charger.
        qsizetype room = 0;
        for (const auto &[field, value] : charger.values)
            room += qsizetype(sizeof(Entry)) + utf8_.requiredSpace(value.size());
        record_.resize(room);
        char *out = record_.data();
        for (const auto &[field, value] : charger.values) {
            char *const text = out + sizeof(Entry);
            utf8_.resetState();
            out = utf8_.appendToBuffer(text, value);
            const Entry entry{quint32(field), quint32(out - text)};
            std::memcpy(text - sizeof(Entry), &entry, sizeof entry);
            needed_[field] = true;
        }
        record_.truncate(out - record_.constData());
        return answers_.add(record_, why);
    }
    std::size_t size() const { return nameEnds_.size(); }
    bool empty() const { return nameEnds_.empty(); }
    // Whether any charger has an answer for `field`.
    bool needs(FieldId field) const { return needed_[field]; }
    QString name(std::size_t i) const { return QString::fromUtf8(nameUtf8(i)); }
    QByteArrayView nameUtf8(std::size_t i) const
    {
        const qsizetype begin = i == 0 ? 0 : nameEnds_[i - 1];
        return QByteArrayView(names_).sliced(begin, nameEnds_[i] - begin);
    }
    // Every charger's answers in page order, in the order they were added,
    // as `take(i, answers)`, where `answers(field, utf8)` is called for
    // each; false, with `why` set, when the spool could not give them back.
    template <typename Take>
    bool each(Take take, QString &why)
    {
        std::size_t i = 0;
        return answers_.each([&](QByteArrayView record) {
            take(i++, [record](auto answer) {
                for (qsizetype at = 0; at < record.size();) {
                    Entry entry;
                    std::memcpy(&entry, record.data() + at, sizeof entry);
                    at += qsizetype(sizeof entry);
                    answer(FieldId(entry.field), record.sliced(at, qsizetype(entry.length)));
                    at += qsizetype(entry.length);
                }
            });
        }, why);
    }

private:
    struct Entry {
        quint32 field;
        quint32 length;  // of the value's UTF-8 that follows
    };

    QByteArray names_;
    std::vector<qsizetype> nameEnds_;
    RecordSpool answers_;
    QByteArray record_;  // the one being added
    QStringEncoder utf8_{QStringEncoder::Utf8};
    std::array<bool, FieldCount> needed_{};
};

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

// The header of the sheet's column `c`: the name, then the answers' names.
QByteArrayView columnName(const std::vector<FieldId> &columns, std::size_t c)
{
    return c == 0 ? kNameColumn : kFields[columns[c - 1]].name;
}

// The sheet's rows, the header first: each cell as `cell(row, column, utf8)`
// takes it. False, with `why` set, when the answers could not be read back.
template <typename Cell>
bool eachCell(Chargers &chargers, const std::vector<FieldId> &columns, Cell cell, QString &why)
{
    for (std::size_t c = 0; c <= columns.size(); ++c)
        cell(0, c, columnName(columns, c));
    return chargers.each([&](std::size_t r, auto answers) {
        cell(r + 1, 0, chargers.nameUtf8(r));
        std::size_t c = 0;
        // An empty cell keeps what the untouched window holds.
        answers([&](FieldId field, QByteArrayView value) {
            for (; columns[c] != field; ++c)
                cell(r + 1, c + 1, QByteArrayView());
            cell(r + 1, ++c, value);
        });
        for (; c < columns.size(); ++c)
            cell(r + 1, c + 1, QByteArrayView());
    }, why);
}

// Why --fleet could not read back a sheet of `bytes`, or empty when it could.
QString sheetTooLarge(qint64 bytes)
{
    const qint64 most = mostBytesOf(InputKind::FleetSheet);
    if (bytes <= most)
        return {};
    return QStringLiteral("the sheet would hold %1 MiB of text, more than the %2 MiB --fleet reads")
        .arg((bytes + (1 << 20) - 1) >> 20)
        .arg(most >> 20);
}

// The bytes of the sheet as CSV, its cells' text with their separators,
// counted before any is written; -1, with `why` set, when the answers could
// not be read back.
qint64 csvBytes(Chargers &chargers, const std::vector<FieldId> &columns, QString &why)
{
    qint64 bytes = 0;
    QByteArray field;
    const bool read = eachCell(chargers, columns, [&](std::size_t, std::size_t, QByteArrayView cell) {
        field.resize(0);
        appendCsvField(field, cell);
        bytes += field.size() + 1;  // and its comma or line end
    }, why);
    return read ? bytes : -1;
}

// Writes the sheet as CSV in UTF-8 to `outputPath`, a piece at a time. A
// spreadsheet that opens it takes some texts for numbers or formulas and
// changes them; the first such cell is named once, with the way round it.
int writeCsv(Chargers &chargers, const std::vector<FieldId> &columns, const QString &depotPath,
             const QString &outputPath)
{
    constexpr qsizetype kPieceBytes = 64 * 1024;
    QString why;
    const int exitCode = writeUtf8Pieces(outputPath, [&](const TextWriter &write) {
        QByteArray piece;
        piece.reserve(kPieceBytes + 4096);
        bool writing = true;
        bool warned = false;
        const bool read = eachCell(chargers, columns, [&](std::size_t r, std::size_t c, QByteArrayView cell) {
            if (!warned && r > 0 && spreadsheetWouldChange(cell)) {
                warned = true;
                printError(programMessage(
                    QStringLiteral("warning: a spreadsheet that opens this CSV takes \"%1\" (row %2, column \"%3\") "
                                   "and values like it for a number or a formula and changes them; to edit the sheet "
                                   "in a spreadsheet, write it as .xlsx: oskel-wizard --to-fleet %4 --output depot.xlsx")
                               .arg(shownValue(QString::fromUtf8(cell)))
                               .arg(r + 1)
                               .arg(shownValue(QString::fromLatin1(columnName(columns, c))), depotPath)));
            }
            if (c > 0) {
                piece += ',';
            } else if (r > 0) {
                piece += '\n';
                if (piece.size() >= kPieceBytes) {
                    writing = writing && write(piece);
                    piece.resize(0);
                }
            }
            appendCsvField(piece, cell);
        }, why);
        piece += '\n';
        if (writing)
            write(piece);
        return read;
    });
    if (!why.isEmpty())
        printError(programMessage(QStringLiteral("cannot write %1: %2; nothing written").arg(shownPath(outputPath), why)));
    return exitCode;
}

// Writes the sheet as a workbook to `outputPath`, packed as its rows come,
// so that none of it is held whole. --fleet reads no larger file: one that
// grows past that is measured to its end, but not kept.
int writeWorkbook(Chargers &chargers, const std::vector<FieldId> &columns, SheetFormat format,
                  const QString &outputPath)
{
    QString failure;
    const SheetRows rows{qsizetype(columns.size() + 1), [&](const RowTaker &take) {
        QStringList row;
        bool taking = true;
        eachCell(chargers, columns, [&](std::size_t, std::size_t c, QByteArrayView cell) {
            if (c == 0 && !row.isEmpty()) {
                taking = taking && take(row);
                row.clear();
            }
            row << QString::fromUtf8(cell);
        }, failure);
        if (taking && failure.isEmpty())
            take(row);
    }};
    int refused = ExitOk;
    const int exitCode = writeOutputPieces(outputPath, [&](const TextWriter &write) {
        qint64 bytes = 0;
        bool writing = true;
        const bool packed = writeSpreadsheet(rows, format, [&](QByteArrayView piece) {
            bytes += piece.size();
            writing = writing && (!sheetTooLarge(bytes).isEmpty() || write(piece));
            return writing;
        }, &failure);
        if (!writing)
            return true;  // the writer says why the write failed, and keeps nothing
        if (!packed || !failure.isEmpty()) {
            printError(programMessage(QStringLiteral("cannot write %1: %2; nothing written").arg(outputPath, failure)));
            refused = packed ? ExitFileError : ExitRefused;
            return false;
        }
        if (const QString tooLarge = sheetTooLarge(bytes); !tooLarge.isEmpty()) {
            printError(programMessage(QStringLiteral("cannot write %1: %2; nothing written").arg(shownPath(outputPath), tooLarge)));
            refused = ExitRefused;
            return false;
        }
        return true;
    });
    return refused != ExitOk ? refused : exitCode;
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

} // namespace

int runToFleet(const ModeRequest &request)
{
    const QString &depotPath = request.input;
    const QString &outputPath = request.output;
    int exitCode = ExitOk;
    const std::optional<files::Depot> depot = openDepotOrReport(depotPath, "to-fleet", exitCode);
    if (!depot)
        return exitCode;

    Chargers chargers;
    QHash<QString, std::size_t> chargerOfName;  // as in --fleet: names that share a folder on Windows
    chargerOfName.reserve(qsizetype(depot->entries()));
    QString why;
    std::optional<int> stopped;  // the exit code of a run that ends with nothing written
    files::walkDepot(*depot, mostBytesOf(InputKind::ConfigurationFile), [&](const files::ChargerVisit &visit) {
        const QString &folder = visit.folderName;
        switch (visit.kind) {
        case files::ChargerVisit::Kind::UnreadableFolder:
            printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(visit.folderPath), visit.why)));
            exitCode = std::max<int>(exitCode, ExitFileError);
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
        if (!why.isEmpty()) {
            printError(programMessage(QStringLiteral("%1 cannot come back from a sheet: %2")
                           .arg(shownPath(visit.folderPath), why)));
            exitCode = std::max<int>(exitCode, ExitRefused);
            return true;
        }
        const auto same = chargerOfName.constFind(chargerNameKey(folder));
        if (same != chargerOfName.cend()) {
            printError(programMessage(QStringLiteral("%1 cannot come back from a sheet: its name is taken by "
                                                     "\"%2\" (%3)")
                           .arg(shownPath(visit.folderPath), shownValue(chargers.name(*same)),
                                sameNameReason(chargers.name(*same), folder))));
            exitCode = std::max<int>(exitCode, ExitRefused);
            return true;
        }
        const QString &path = visit.filePath;
        if (visit.kind == files::ChargerVisit::Kind::TooLarge) {
            printError(QStringLiteral("%1: %2").arg(shownPath(path), tooLargeInput(InputKind::ConfigurationFile)));
            exitCode = std::max<int>(exitCode, ExitRefused);
            return true;
        }
        if (visit.kind == files::ChargerVisit::Kind::UnreadableFile) {
            printError(programMessage(QStringLiteral("cannot read %1: %2").arg(shownPath(path), visit.why)));
            exitCode = std::max<int>(exitCode, ExitFileError);
            return true;
        }
        const ReadBack read = readBackBytes(visit.bytes, [&] { return shownPath(path); });
        if (!read.choices) {
            exitCode = std::max(exitCode, read.exitCode);
            return true;
        }
        std::optional<Charger> charger = chargerOf(folder, *read.choices, read.bytes, why);
        if (!charger) {
            printError(programMessage(QStringLiteral("%1 cannot be told as a row (%2); nothing written")
                           .arg(shownPath(path), why)));
            stopped = ExitRefused;
            return false;
        }
        // --fleet reads no more rows than this: a larger sheet could not come back.
        if (chargers.size() == std::size_t(kMostCsvRecords - 1)) {
            printError(programMessage(QStringLiteral("%1: %2; nothing written").arg(shownPath(depotPath), tooManyRecords())));
            stopped = ExitRefused;
            return false;
        }
        chargerOfName.insert(chargerNameKey(folder), chargers.size());
        if (!chargers.add(*charger, why)) {
            printError(programMessage(QStringLiteral("%1; nothing written").arg(why)));
            stopped = ExitFileError;
            return false;
        }
        return true;
    });
    if (stopped)
        return *stopped;
    if (exitCode != ExitOk) {
        printNothingWritten();
        return exitCode;
    }
    if (chargers.empty()) {
        printError(programMessage(QStringLiteral("no folder under %1 holds a %2; nothing written")
                       .arg(shownPath(depotPath), QLatin1String(kConfigFileName))));
        return ExitRefused;
    }

    // The columns any row needs, in page order.
    std::vector<FieldId> columns;
    for (int i = 0; i < FieldCount; ++i) {
        if (chargers.needs(FieldId(i)))
            columns.push_back(FieldId(i));
    }
    // --fleet reads no sheet larger than this, nor a workbook whose cells
    // hold more text: a sheet it could not read back is not written.
    const qint64 textBytes = csvBytes(chargers, columns, why);
    if (textBytes < 0) {
        printError(programMessage(QStringLiteral("cannot write %1: %2; nothing written").arg(shownPath(outputPath), why)));
        return ExitFileError;
    }
    if (const QString tooLarge = sheetTooLarge(textBytes); !tooLarge.isEmpty()) {
        printError(programMessage(QStringLiteral("cannot write %1: %2; nothing written").arg(shownPath(outputPath), tooLarge)));
        return ExitRefused;
    }
    const SheetFormat format = sheetFormatOf(outputPath);
    if (format == SheetFormat::Csv)
        return writeCsv(chargers, columns, depotPath, outputPath);
    return writeWorkbook(chargers, columns, format, outputPath);
}

} // namespace cli
