// The fleet's sheet as a spreadsheet file: an .xlsx workbook (Office Open
// XML) or an .ods one (OpenDocument), both zip containers of XML. Every cell
// is written as text, and every column of the sheet, those a user adds
// included, is formatted as text, so that no spreadsheet program takes
// "007", "=1+1" or a 20-digit key for a number or a formula, as written or
// as typed.
// Read back, its sheet gives the same rows as a CSV file would.
#pragma once

#include "sheets/csv.h"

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

// Which sheet of a workbook holds the chargers: the one --sheet names, or
// the only one that holds cells. A workbook of several sheets with cells is
// refused without a name, since a "Notes" sheet in front would be taken for
// the chargers'.
struct SheetChoice {
    QString wanted;  // --sheet NAME; empty: the only sheet that holds cells
    QString chosen;  // the sheet read, set before its first row is handed on
};

// The rows of a sheet to write, made one at a time as they are written:
// `each` hands every row, the header first, to `take`, and stops when it
// returns false. `width` is the number of columns.
using RowTaker = std::function<bool(const QStringList &row)>;
struct SheetRows {
    qsizetype width = 1;
    std::function<void(const RowTaker &take)> each;
};

// Takes each piece of a file as it is written; false once a write failed.
using ByteSink = std::function<bool(QByteArrayView bytes)>;

} // namespace cli
