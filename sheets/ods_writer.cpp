#include "sheets/workbook_fixed_xml.h"
#include "sheets/workbook_formats.h"
#include "sheets/workbook_xml.h"

#include <algorithm>

namespace cli {
namespace {

// The rows are written inside the content's fixed head, which binds the
// prefixes: their names are written with the prefixes, as they stand.
const QString kCell = QStringLiteral("table:table-cell");
const QString kRow = QStringLiteral("table:table-row");
const QString kCellStyle = QStringLiteral("table:style-name");
const QString kText = QStringLiteral("text:");

// A paragraph's text as OpenDocument keeps it: blanks past the first of a
// run, and any at its start, as <text:s/>, since readers collapse them.
void writeOdsParagraph(QXmlStreamWriter &xml, const QString &line)
{
    xml.writeStartElement(kText + u'p');
    QString run;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == u'\t') {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(kText + QStringLiteral("tab"));
            ++i;
            continue;
        }
        if (line[i] != u' ') {
            run += line[i++];
            continue;
        }
        qsizetype blanks = 0;
        while (i + blanks < line.size() && line[i + blanks] == u' ')
            ++blanks;
        i += blanks;
        // The first blank after text stays one; at the end, all are written out.
        if (i < line.size() && i > blanks && line[i - blanks - 1] != u'\t') {
            run += u' ';
            --blanks;
        }
        if (blanks > 0) {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(kText + u's');
            if (blanks > 1)
                xml.writeAttribute(kText + u'c', QString::number(blanks));
        }
    }
    xml.writeCharacters(run);
    xml.writeEndElement();
}

// `count` empty cells formatted as text, as one element.
void emptyTextCells(QXmlStreamWriter &xml, qsizetype count)
{
    if (count <= 0)
        return;
    xml.writeEmptyElement(kCell);
    xml.writeAttribute(kCellStyle, QStringLiteral("ce1"));
    xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(count));
}

void writeOdsRow(QXmlStreamWriter &xml, const QStringList &row)
{
    xml.writeStartElement(kRow);
    for (const QString &cell : row) {
        xml.writeStartElement(kCell);
        xml.writeAttribute(kCellStyle, QStringLiteral("ce1"));
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        if (!cell.isEmpty()) {
            for (const QString &line : cell.split(u'\n'))
                writeOdsParagraph(xml, line);
        }
        xml.writeEndElement();
    }
    emptyTextCells(xml, kSheetColumns - row.size());
    xml.writeEndElement();
}

// Writes the rows, each checked before it is written; false when one was
// refused. LibreOffice gives a cell its column's style only where the table
// holds the cell: every row is written to the sheet's last column, and the
// rest of the sheet is one empty row, repeated, so that a cell a user types
// into anywhere is text too.
bool writeOdsRows(QXmlStreamWriter &xml, const SheetRows &rows, const RowCheck &check)
{
    bool written = true;
    qint64 rowsWritten = 0;
    rows.each([&](const QStringList &row) {
        written = check(row);
        if (!written)
            return false;
        ++rowsWritten;
        writeOdsRow(xml, row);
        return true;
    });
    if (written && rowsWritten < kSheetRows) {
        xml.writeStartElement(kRow);
        xml.writeAttribute(QStringLiteral("table:number-rows-repeated"), QString::number(kSheetRows - rowsWritten));
        emptyTextCells(xml, kSheetColumns);
        xml.writeEndElement();
    }
    return written;
}

} // namespace

std::vector<Part> odsParts(const SheetRows &rows, const RowCheck &check)
{
    using namespace fixed_xml;
    const qsizetype width = std::max<qsizetype>(1, rows.width);
    const QString others = width < kSheetColumns
                               ? QString::fromUtf8(unindented(kOdsOtherColumns)).arg(kSheetColumns - width)
                               : QString();
    const QByteArray head = QString::fromUtf8(unindented(kOdsContentHead)).arg(width).arg(others).toUtf8();
    return {
        {QStringLiteral("mimetype"), QByteArray(kOdsMimeType)},
        {QStringLiteral("META-INF/manifest.xml"), unindented(kOdsManifest)},
        {QStringLiteral("content.xml"), head,
         [&rows, &check](QXmlStreamWriter &xml) { return writeOdsRows(xml, rows, check); },
         unindented(kOdsContentTail)},
    };
}

} // namespace cli
