// The sheet modes' .xlsx and .ods workbooks, read and written by the
// workbook module (sheets/workbook.h), which is loaded on first use from
// where it is installed beside the program.
#pragma once

#include "sheets/spreadsheet.h"

namespace cli {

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

// Writes the workbook holding `rows`, every cell a text cell, to `sink` as
// it is packed, the rows as they come, so that none of it is held whole.
// False when a cell holds a character XML cannot carry, the sink failed or
// the workbook could not be packed; `error` says why (the sink's failure is
// the sink's to tell).
bool writeSpreadsheet(const SheetRows &rows, SheetFormat format, const ByteSink &sink, QString *error);

} // namespace cli
