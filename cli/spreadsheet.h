// The fleet's sheet as a spreadsheet file: an .xlsx workbook (Office Open
// XML) or an .ods one (OpenDocument), both zip containers of XML. Every cell
// is written as text in a column formatted as text, so that no spreadsheet
// program takes "007", "=1+1" or a 20-digit key for a number or a formula.
// Read back, the first sheet gives the same rows as a CSV file would.
#pragma once

#include "cli/csv.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

enum class SheetFormat { Csv, Xlsx, Ods };

// By the file name's extension (in any case); "-" and every other name: CSV.
SheetFormat sheetFormatOf(const QString &path);
// Whether the name is a sheet's: it ends in .csv, .xlsx or .ods, in any case.
bool namesSheet(const QString &path);

// A column as a spreadsheet names it: 0 is "A", 26 is "AA".
QString columnLetters(qsizetype column);

// The rows of the workbook's first sheet, handed on as they are read, each
// record's `line` being its row number as the spreadsheet shows it; entirely
// empty rows are left out, and every row has as many fields as the header
// row (the first that is not empty), unless it holds values past the
// header's last column. The same limits as CSV hold, and the XML read out of
// the zip container is bounded too (no more than a fleet sheet's bytes,
// whatever the container claims). `error` names the row and column where it
// can. `file` is the workbook, open for reading.
SheetReading readSpreadsheet(QIODevice &file, SheetFormat format, const RecordSink &sink);

// The rows of a sheet to write, made one at a time as they are written:
// `each` hands every row, the header first, to `take`, and stops when it
// returns false. `width` is the number of columns.
using RowTaker = std::function<bool(const QStringList &row)>;
struct SheetRows {
    qsizetype width = 1;
    std::function<void(const RowTaker &take)> each;
};

// The workbook holding `rows`, every cell a text cell; the rows are written
// as they come, so that only the packed workbook is held. Empty when a cell
// holds a character XML cannot carry; `error` says which.
QByteArray writeSpreadsheet(const SheetRows &rows, SheetFormat format, QString *error);

} // namespace cli
