// The two workbook formats' readers and writers, within the workbook
// module: .xlsx (Office Open XML) and .ods (OpenDocument).
#pragma once

#include "sheets/zip_reading.h"
#include "sheets/zip_writing.h"

#include <QStringList>
#include <functional>

namespace cli {

// The sheet chosen from the workbook in `zip`, handed on row by row (see
// cli::readSpreadsheet); `failure` says why it stopped.
SheetReading readXlsx(Container &zip, Failure &failure, const RecordSink &sink, SheetChoice &choice);
SheetReading readOds(Container &zip, Failure &failure, const RecordSink &sink, SheetChoice &choice);

// Whether a row's cells can be written, saying why not.
using RowCheck = std::function<bool(const QStringList &row)>;

// The parts of a workbook holding `rows` as text cells in a sheet named
// "Chargers", in the order they are packed; each row is checked as it is
// written, and one refused stops the writing.
std::vector<Part> xlsxParts(const SheetRows &rows, const RowCheck &check);
std::vector<Part> odsParts(const SheetRows &rows, const RowCheck &check);

// The columns of a spreadsheet program's sheet, A to XFD: all of them are
// formatted as text, so that a column a user adds keeps what is typed into it
// ("0123456789" stays a key, not the number 123456789).
inline constexpr qsizetype kSheetColumns = 16'384;
// And its rows, which an .ods file's table must hold for them to be text.
inline constexpr qint64 kSheetRows = 1'048'576;

} // namespace cli
