// Reading a workbook, on arbitrary bytes taken for its zip container, as an
// .xlsx and as an .ods workbook: nothing crashes, and the records stay
// within a sheet's limits.
#include "sheets/workbook.h"
#include "sheet_fuzzing.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    QByteArray zip(reinterpret_cast<const char *>(bytes), qsizetype(size));
    for (const cli::SheetFormat format : {cli::SheetFormat::Xlsx, cli::SheetFormat::Ods}) {
        QBuffer file(&zip);
        file.open(QIODevice::ReadOnly);
        std::vector<QStringList> records;
        cli::SheetChoice choice;
        oskel_workbook_codec()->read(file, format, choice, sheet_fuzzing::keeping(records));
    }
    return 0;
}
