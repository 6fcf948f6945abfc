// The sheet --to-fleet writes of a depot, as CSV or as a workbook.
#include "cli/depot_sheet.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/output_file.h"
#include "cli/text_input.h"
#include "cli/workbook_module.h"
#include "core/spelling.h"
#include "sheets/csv_writing.h"

namespace cli {

namespace {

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

} // namespace

int writeDepotSheet(Chargers &chargers, const QString &depotPath, const QString &outputPath)
{
    // The columns any row needs, in page order.
    QString why;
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
