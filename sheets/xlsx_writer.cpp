/*
 * Builds the parts of a one-sheet .xlsx container. All but the sheet are fixed XML; the sheet has
 * a head fitted to the table's width, a callback that writes the rows, and a fixed tail. Rows are
 * checked and written one at a time when that callback runs, so a refusal shows only then, through
 * its false result.
 */
#include "sheets/workbook_fixed_xml.h"
#include "sheets/workbook_formats.h"

#include <algorithm>

namespace cli {

namespace {

// Writes the rows, each checked before it is written, as rows of inline
// text cells of style 1 (text); false when one was refused.
bool writeXlsxRows(QXmlStreamWriter &xml, const SheetRows &rows, const RowCheck &check)
{
    // Stays true for a table without rows. It holds the verdict on the latest row, so a refusal
    // must end the iteration: a later accepted row would set it back to true.
    bool written = true;
    qsizetype r = 0;
    rows.each([&](const QStringList &row) {
        written = check(row);
        if (!written)
            return false;
        const QString number = QString::number(++r);
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), number);
        for (qsizetype c = 0; c < row.size(); ++c) {
            xml.writeStartElement(QStringLiteral("c"));
            // Columns count from 0 and rows from 1, so the first cell is A1.
            xml.writeAttribute(QStringLiteral("r"), columnLetters(c) + number);
            xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            xml.writeStartElement(QStringLiteral("is"));
            xml.writeStartElement(QStringLiteral("t"));
            // Without this, spreadsheet programs may drop blanks at the ends of the text.
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeCharacters(row[c]);
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
        return true;
    });
    return written;
}

} // namespace

std::vector<Part> xlsxParts(const SheetRows &rows, const RowCheck &check)
{
    using namespace fixed_xml;
    // A table without columns counts as one column wide, so the head is never given a 0.
    const qsizetype width = std::max<qsizetype>(1, rows.width);
    // Covers the columns after the table, from width + 1 to the last. At full width that range
    // would start past its end, so nothing is put in.
    const QString others = width < kSheetColumns ? QString::fromUtf8(unindented(kXlsxOtherColumns))
                                                       .arg(width + 1)
                                                       .arg(kSheetColumns)
                                                 : QString();
    const QByteArray head = QString::fromUtf8(unindented(kXlsxSheetHead)).arg(width).arg(others).toUtf8();
    // The callback holds rows and check by reference, so both must outlive the returned parts
    // until the sheet has been written.
    return {
        {QStringLiteral("[Content_Types].xml"), unindented(kXlsxContentTypes)},
        {QStringLiteral("_rels/.rels"), unindented(kXlsxPackageRelationships)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), unindented(kXlsxWorkbookRelationships)},
        {QStringLiteral("xl/workbook.xml"), unindented(kXlsxWorkbook)},
        {QStringLiteral("xl/styles.xml"), unindented(kXlsxStyles)},
        {QStringLiteral("xl/worksheets/sheet1.xml"), head,
         [&rows, &check](QXmlStreamWriter &xml) { return writeXlsxRows(xml, rows, check); },
         unindented(kXlsxSheetTail)},
    };
}

} // namespace cli
