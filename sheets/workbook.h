// The workbook codec: reading and writing .xlsx and .ods files (spreadsheet.h)
// with QuaZip. It is a module of its own, which the program loads the first
// time a sheet mode reads or writes a workbook: the window and every other
// mode then never map QuaZip, Qt's Core5Compat and bzip2, nor relocate them.
#pragma once

#include "sheets/spreadsheet.h"

namespace cli {

struct WorkbookCodec {
    SheetReading (*read)(QIODevice &file, SheetFormat format, SheetChoice &choice, const RecordSink &sink);
    bool (*write)(const SheetRows &rows, SheetFormat format, const ByteSink &sink, QString *error);
};

// The module's one entry point, by name.
inline constexpr char kWorkbookEntry[] = "oskel_workbook_codec";

} // namespace cli

extern "C" Q_DECL_EXPORT const cli::WorkbookCodec *oskel_workbook_codec();
