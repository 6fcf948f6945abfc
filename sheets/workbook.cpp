/*
 * Picks the .xlsx or .ods reader or writer by format and offers both through one constant table of
 * function pointers. Reading opens the container, looks for the format's main part and hands over
 * to its reader, which shares the same Failure. Writing checks the rows' characters while they are
 * packed, so a refusal can come partway through.
 */
#include "sheets/workbook.h"

#include "core/spelling.h"
#include "sheets/workbook_formats.h"


namespace cli {
namespace {

// XML 1.0 holds no other control characters, no unpaired surrogate and
// neither U+FFFE nor U+FFFF.
bool xmlHolds(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A pair is stepped over whole, so a surrogate that reaches the test below is unpaired,
        // such as a high one at the text's end.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return false;
    }
    return true;
}

SheetReading readWorkbook(QIODevice &file, SheetFormat format, SheetChoice &choice, const RecordSink &sink)
{
    Failure failure;
    Container zip(file, failure);
    const QString kind = format == SheetFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".ods");
    // A zip of the other format stops here too: an .ods file read as .xlsx lacks xl/workbook.xml.
    if (!zip.opened() || (format == SheetFormat::Ods && !zip.has(QStringLiteral("content.xml")))
        || (format == SheetFormat::Xlsx && !zip.has(QStringLiteral("xl/workbook.xml")))) {
        return {QStringLiteral("not an %1 workbook; save the sheet as %1 or give it the extension of its "
                               "format (.xlsx, .ods or .csv)").arg(kind)};
    }
    if (format == SheetFormat::Xlsx)
        return readXlsx(zip, failure, sink, choice);
    return readOds(zip, failure, sink, choice);
}

bool writeWorkbook(const SheetRows &rows, SheetFormat format, const ByteSink &sink, QString *error)
{
    // Cleared first, since an empty string after a failed writeZip means that no row was refused.
    error->clear();
    const RowCheck check = [error](const QStringList &row) {
        for (const QString &cell : row) {
            if (!xmlHolds(cell)) {
                *error = QStringLiteral("%1 holds a character that a spreadsheet file cannot hold; a CSV sheet "
                                        "keeps it").arg(shownValue(cell));
                return false;
            }
        }
        return true;
    };
    if (writeZip(sink, format == SheetFormat::Xlsx ? xlsxParts(rows, check) : odsParts(rows, check)))
        return true;
    // A refused cell's reason is kept; other failures get this general text.
    if (error->isEmpty())
        *error = QStringLiteral("the workbook could not be packed");
    return false;
}

const WorkbookCodec kCodec{readWorkbook, writeWorkbook};

} // namespace

} // namespace cli

const cli::WorkbookCodec *oskel_workbook_codec()
{
    return &cli::kCodec;
}
