/*
 * Tells a sheet's format by its path's ending alone, without opening the file, and spells column
 * numbers as letters.
 */
#include "sheets/spreadsheet.h"

namespace cli {

SheetFormat sheetFormatOf(const QString &path)
{
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return SheetFormat::Xlsx;
    if (path.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive))
        return SheetFormat::Ods;
    return SheetFormat::Csv;
}

bool namesSheet(const QString &path)
{
    return sheetFormatOf(path) != SheetFormat::Csv || path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

QString columnLetters(qsizetype column)
{
    QString letters;
    // There is no zero digit, hence n - 1: column 27 starts at n = 28, giving "B", then n = 1,
    // giving "AB".
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}

} // namespace cli
