// The fleet's sheet as a spreadsheet file: an .xlsx workbook (Office Open
// XML) or an .ods one (OpenDocument), both zip containers of XML. Every cell
// is written as text, and every column of the sheet, those a user adds
// included, is formatted as text, so that no spreadsheet program takes
// "007", "=1+1" or a 20-digit key for a number or a formula, as written or
// as typed.
// Read back, its sheet gives the same rows as a CSV file would.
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

// Which sheet of a workbook holds the chargers: the one --sheet names, or
// the only one that holds cells. A workbook of several sheets with cells is
// refused without a name, since a "Notes" sheet in front would be taken for
// the chargers'.
struct SheetChoice {
    QString wanted;  // --sheet NAME; empty: the only sheet that holds cells
    QString chosen;  // the sheet read, set before its first row is handed on
};

// The rows of the sheet chosen, handed on as they are read, each record's
// `line` being its row number as the spreadsheet shows it, and its `typed`
// cells those that are no text cells; entirely empty rows are left out, and
// every row has as many fields as the header row (the first that is not
// empty), unless it holds values past the header's last column. A sheet
// whose used range holds hidden rows or columns or merged cells is refused
// once read: what the spreadsheet shows of it is not what it holds. The
// same limits as CSV hold, and the XML read out of the zip container is
// bounded too (no more than a fleet sheet's bytes, whatever the container
// claims). `error` names the row and column where it can. `file` is the
// workbook, open for reading.
SheetReading readSpreadsheet(QIODevice &file, SheetFormat format, SheetChoice &choice, const RecordSink &sink);

// A workbook's cell as the spreadsheet names it: sheet "Chargers" cell F3.
QString cellPlace(const QString &sheet, qsizetype column, int row);

// Why a cell of type `type` cannot give the answer of `field` (nullptr: the
// charger's name, a text); empty when it can. A text takes text cells only;
// a number cell gives a number answer (Digits, or a list of numbers such as
// "12", "16", "No limit") when it holds a whole number, which `value`, the
// cell's stored number, is then rewritten to. A formula gives none.
QString cellTypeProblem(CellType type, const FieldRules *field, QString &value);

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
