#include "sheets/workbook_formats.h"

#include "sheets/workbook_xml.h"

#include <QByteArrayMatcher>

namespace cli {
namespace {

// Whether an .ods file's content holds one table at most, told from its
// bytes, which takes a fraction of the time its XML takes to read: the
// table namespace is bound only as "table", and one start tag of a table
// stands in it. Anything else (a second table, even in a comment; another
// prefix; a document type) says no, and the tables are listed from the XML.
bool oneTableByBytes(QIODevice &device)
{
    static const QByteArray uri = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
    static const QByteArray binding = "xmlns:table=\"" + uri + '"';
    static const QByteArray tableStart = "<table:table";
    static const QByteArray documentType = "<!DOCTYPE";
    const QByteArrayMatcher uris(uri), bindings(binding), tables(tableStart), documentTypes(documentType);
    // The bytes kept from one block to the next: a match, and the byte after it.
    const qsizetype kept = binding.size() + 1;
    qint64 uriCount = 0;
    qint64 bindingCount = 0;
    qint64 tableCount = 0;
    QByteArray text;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (bool end = false; !end;) {
        const qint64 got = device.read(block.data(), block.size());
        end = got <= 0;
        if (!end)
            text.append(block.constData(), got);
        // Matches that start before `limit` are whole, and the byte after them is read.
        const qsizetype limit = end ? text.size() : text.size() - kept;
        if (limit <= 0)
            continue;
        auto count = [&](const QByteArrayMatcher &matcher, const std::function<bool(qsizetype after)> &counts) {
            qint64 n = 0;
            for (qsizetype at = matcher.indexIn(text, 0); at >= 0 && at < limit; at = matcher.indexIn(text, at + 1))
                n += counts(at + matcher.pattern().size()) ? 1 : 0;
            return n;
        };
        const auto any = [](qsizetype) { return true; };
        uriCount += count(uris, any);
        bindingCount += count(bindings, any);
        tableCount += count(tables, [&](qsizetype after) {
            return after < text.size() && QByteArrayView(" \t\r\n/>").contains(text[after]);
        });
        if (count(documentTypes, any) > 0)
            return false;
        text.remove(0, limit);
    }
    return uriCount == bindingCount && tableCount <= 1;
}

class OdsReader {
public:
    OdsReader(Container &zip, Failure &failure, const RecordSink &sink)
        : zip_(zip), failure_(failure), marks_(failure), table_(failure, sink)
    {
    }

    // The sheets are all in one part. Its bytes tell whether it holds one
    // sheet; if not, its XML is read for their names and which of them hold
    // cells, then again for the one chosen, row by row.
    SheetReading read(SheetChoice &choice)
    {
        const QString content = QStringLiteral("content.xml");
        bool oneSheet = false;
        zip_.readXml(content, Unpacked::Streamed, [&](QXmlStreamReader &xml) { oneSheet = oneTableByBytes(*xml.device()); });
        std::optional<qsizetype> sheet = 0;
        if (!failure_ && !oneSheet) {
            std::vector<SheetEntry> sheets;
            std::vector<bool> holding;
            zip_.readXml(content, Unpacked::Streamed, [&](QXmlStreamReader &xml) { listTables(xml, sheets, holding); });
            if (!failure_)
                sheet = chooseSheet(sheets, choice.wanted, [&](qsizetype i) { return bool(holding[std::size_t(i)]); },
                                    failure_);
            if (sheet && !failure_)  // a listing cut short has no sheet to name
                choice.chosen = sheets[std::size_t(*sheet)].name;
        }
        if (failure_)
            return table_.finish();
        zip_.readXml(content, Unpacked::Streamed, [&](QXmlStreamReader &xml) {
            readContent(xml, *sheet, oneSheet ? &choice : nullptr);
        });
        if (!failure_)
            table_.finishSheet(marks_, choice.chosen);
        return table_.finish();
    }

private:
    static constexpr std::size_t kMostSheets = 10'000;  // the rest are not looked at

    static bool isTable(const QXmlStreamReader &xml, QStringView name)
    {
        return xml.namespaceUri() == kOdsTable && xml.name() == name;
    }

    // Each sheet's name, and whether it holds a cell with a value, a text or
    // a formula.
    void listTables(QXmlStreamReader &xml, std::vector<SheetEntry> &sheets, std::vector<bool> &holding)
    {
        int cellDepth = 0;  // inside a cell, its depth
        int depth = 0;
        // Bounded as the sheet's reading is, so that this pass ends as soon.
        qint64 rows = 0;
        qint64 cellElements = 0;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth-- == cellDepth)
                    cellDepth = 0;
                continue;
            }
            if (token == QXmlStreamReader::Characters && cellDepth > 0 && !xml.isWhitespace() && !holding.empty())
                holding.back() = true;
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            if (cellDepth > 0 && ++cellElements > kMostCsvCellBytes) {
                failure_.set(QStringLiteral("sheet %1: %2").arg(sheets.size()).arg(cellTooLong()));
                return;
            }
            if (isTable(xml, u"table-row") && ++rows > kMostRowElements) {
                failure_.set(QStringLiteral("sheet %1: %2").arg(sheets.size()).arg(tooManyRows()));
                return;
            }
            if (isTable(xml, u"table")) {
                rows = 0;
                if (sheets.size() == kMostSheets)
                    return;
                sheets.push_back({xml.attributes().value(kOdsTable, QLatin1String("name")).toString(), {}});
                holding.push_back(false);
            } else if ((isTable(xml, u"table-cell") || isTable(xml, u"covered-table-cell")) && !holding.empty()) {
                const QXmlStreamAttributes attributes = xml.attributes();
                if (attributes.hasAttribute(kOdsOffice, QStringLiteral("value-type"))
                    || attributes.hasAttribute(kOdsTable, QStringLiteral("formula")))
                    holding.back() = true;
                cellDepth = depth;
                cellElements = 0;
            } else if (cellDepth > 0 && xml.namespaceUri() == kOdsText && xml.name() == u"s" && !holding.empty()) {
                holding.back() = true;
            }
        }
    }

    // Reads the rows of the sheet at index `sheet`; `naming`, when given, is
    // chosen by the sheet's name as it is met.
    void readContent(QXmlStreamReader &xml, qsizetype sheet, SheetChoice *naming)
    {
        qsizetype tables = 0;
        qint64 row = 0;
        qint64 column = 0;  // of the table's column descriptions
        bool inSheet = false;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && inSheet && isTable(xml, u"table"))
                return;
            if (token != QXmlStreamReader::StartElement || xml.namespaceUri() != kOdsTable)
                continue;
            if (xml.name() == u"table") {
                inSheet = tables++ == sheet;
                if (inSheet && naming) {
                    const QString name = xml.attributes().value(kOdsTable, QLatin1String("name")).toString();
                    if (!chooseSheet({{name, {}}}, naming->wanted, [](qsizetype) { return true; }, failure_))
                        return;
                    naming->chosen = name;
                }
            } else if (xml.name() == u"table-column" && inSheet) {
                const qint64 copies = repeats(xml, QLatin1String("number-columns-repeated"));
                if (hidden(xml))
                    marks_.hideColumns(column, std::min(column + copies, kMostColumnNumber) - 1);
                column = std::min(column + copies, kMostColumnNumber);
            } else if (xml.name() == u"table-row" && inSheet) {
                const qint64 copies = repeats(xml, QLatin1String("number-rows-repeated"));
                if (hidden(xml))
                    marks_.hideRows(row + 1, row + copies);
                table_.startRow(row + 1);
                readRow(xml, row + 1);
                table_.endRow(copies);
                row += copies;
            }
        }
    }

    // A row or a column hidden, or filtered out.
    static bool hidden(const QXmlStreamReader &xml)
    {
        const QStringView visibility = xml.attributes().value(kOdsTable, QLatin1String("visibility"));
        return !visibility.isEmpty() && visibility != u"visible";
    }

    // How often a row or cell stands; a spreadsheet has no more rows than
    // this, and the counts stay far from overflowing.
    static qint64 repeats(const QXmlStreamReader &xml, QLatin1String name)
    {
        bool ok = false;
        const qint64 n = xml.attributes().value(kOdsTable, name).toLongLong(&ok);
        return ok && n > 0 ? std::min(n, kMostRowNumber) : 1;
    }

    void readRow(QXmlStreamReader &xml, qint64 row)
    {
        qint64 column = 0;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"table-row")
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const qint64 copies = repeats(xml, QLatin1String("number-columns-repeated"));
            const qint64 across = repeats(xml, QLatin1String("number-columns-spanned"));
            const qint64 down = repeats(xml, QLatin1String("number-rows-spanned"));
            if (across > 1 || down > 1)
                marks_.merge(row, column, row + down - 1, column + across - 1);
            const auto [text, type] = cellOf(xml);
            if (std::exchange(cellTooLong_, false))
                table_.tooLong(column);
            if (!text.isEmpty() || type != CellType::Text) {
                for (qint64 i = 0; i < copies && !failure_; ++i)
                    table_.setCell(column + i, text, type);
            }
            column += copies;
        }
    }

    // Reads a cell (or a covered one) to its end: its value as text, and its
    // type; a number as stored, not as shown.
    std::pair<QString, CellType> cellOf(QXmlStreamReader &xml)
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView type = attributes.value(kOdsOffice, QLatin1String("value-type"));
        CellText paragraphs;
        bool first = true;
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && !failure_ && !paragraphs.full()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (depth == 1 && xml.namespaceUri() == kOdsText && xml.name() == u"p") {
                    if (!std::exchange(first, false))
                        paragraphs.add(u"\n");
                    paragraph(xml, paragraphs);
                } else {
                    paragraphs.addElement();
                    ++depth;  // notes and anything else are no part of the value
                }
            }
        }
        if (paragraphs.full()) {
            cellTooLong_ = true;
            return {};
        }
        return valueOf(attributes, type, paragraphs);
    }

    // A cell's value as text, and its type, from its attributes or else
    // its paragraphs.
    static std::pair<QString, CellType> valueOf(const QXmlStreamAttributes &attributes, QStringView type,
                                                const CellText &paragraphs)
    {
        auto value = [&](const char *name) { return attributes.value(kOdsOffice, QLatin1String(name)).toString(); };
        QString text;
        CellType cellType = CellType::Text;
        if (type == u"float" || type == u"currency") {
            text = value("value");
            cellType = CellType::Number;
        } else if (type == u"percentage") {
            text = value("value");
            cellType = CellType::Percentage;
        } else if (type == u"date") {
            text = value("date-value");
            cellType = CellType::Date;
        } else if (type == u"time") {
            text = value("time-value");
            cellType = CellType::Time;
        } else if (type == u"boolean") {
            text = value("boolean-value") == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            cellType = CellType::Boolean;
        } else if (attributes.hasAttribute(kOdsOffice, QStringLiteral("string-value"))) {
            text = value("string-value");
        } else {
            text = paragraphs.text();
        }
        if (attributes.hasAttribute(kOdsTable, QStringLiteral("formula")))
            cellType = CellType::Formula;
        return {text, cellType};
    }

    // Adds a paragraph's text to `text`, its spaces, tabs and line breaks
    // written out.
    void paragraph(QXmlStreamReader &xml, CellText &text)
    {
        int depth = 1;
        int skipping = 0;  // elements deep inside one whose content is no text of the paragraph's
        while (depth > 0 && !xml.atEnd() && !failure_ && !text.full()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                if (skipping == 0)
                    text.add(xml.text());
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
                skipping = std::max(0, skipping - 1);
            } else if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (skipping > 0 || xml.namespaceUri() != kOdsText || xml.name() == u"note") {
                    text.addElement();
                    ++skipping;
                } else if (xml.name() == u"s") {
                    bool ok = false;
                    const qint64 n = xml.attributes().value(kOdsText, QLatin1String("c")).toLongLong(&ok);
                    text.addBlanks(ok && n > 0 ? n : 1);
                    ++skipping;
                } else if (xml.name() == u"tab" || xml.name() == u"line-break") {
                    text.add(xml.name() == u"tab" ? u"\t" : u"\n");
                    ++skipping;
                } else {
                    text.addElement();  // a span, a link: its text is the paragraph's
                }
            }
        }
    }

    Container &zip_;
    Failure &failure_;
    SheetMarks marks_;
    TableBuilder table_;
    bool cellTooLong_ = false;  // the cell just read passed a cell's limit
};

} // namespace

SheetReading readOds(Container &zip, Failure &failure, const RecordSink &sink, SheetChoice &choice)
{
    return OdsReader(zip, failure, sink).read(choice);
}

} // namespace cli
