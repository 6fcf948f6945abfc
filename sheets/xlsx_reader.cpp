/*
 * Turns the parts of an .xlsx container into table rows, with plain numbers typed by the format
 * their cell refers to. Tabs are first paired with their parts through the relationships and one
 * sheet is settled on; only then are the shared strings and styles loaded, since cells refer to
 * both by index. The sheet is streamed last: its cells go to the table builder as they are met,
 * while hidden rows, hidden columns and merges are gathered aside until it has ended. The steps
 * share one failure, tested between them so that none builds on half-read data.
 */
#include "sheets/workbook_formats.h"

#include "sheets/workbook_xml.h"

#include <QDir>
#include <QHash>

namespace cli {
namespace {

// What a number format shows a number as: a date, a time, a percentage, or
// a number. Quoted text, escaped characters and bracketed colours and
// conditions say nothing; an elapsed time ([h]:mm) is a time.
CellType numberFormatType(int id, QStringView code)
{
    // Without a code in the styles the id alone decides, as built-in formats are known by number:
    // 14 gives a date, 20 a time, 10 a percentage, and an id in none of the ranges, such as 0 or
    // 49, a number.
    if (code.isEmpty()) {
        if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return CellType::Date;
        if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
            return CellType::Time;
        return id == 9 || id == 10 ? CellType::Percentage : CellType::Number;
    }
    // Gathers what is left once literals and brackets are skipped, in lower case: 0" days" leaves
    // just the 0, so the d and y inside the quotes do not make it a date.
    QString letters;
    bool elapsed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the code with it: i is then past the
            // last character and the loop ends.
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after one of these three is a literal, a padding width or a fill, so
            // 0\d stays a number.
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside = code.sliced(i + 1, (close < 0 ? code.size() : close) - i - 1);
            elapsed = elapsed || (!inside.isEmpty() && inside.count(inside.front()) == inside.size()
                                  && QStringLiteral("hHmMsS").contains(inside.front()));
            i = close < 0 ? code.size() : close;
        } else {
            letters += c.toLower();
        }
    }
    letters.remove(QStringLiteral("general"));
    // An m is a month or a minute depending on its company: mmm has neither h nor s and is a date,
    // while mm:ss goes on to the time test. As y and d are looked for before h, yyyy-mm-dd hh:mm
    // is a date.
    if (letters.contains(u'y') || letters.contains(u'd') || (letters.contains(u'm') && !letters.contains(u'h')
                                                               && !letters.contains(u's')))
        return CellType::Date;
    if (elapsed || letters.contains(u'h') || letters.contains(u's') || letters.contains(QStringLiteral("am/pm")))
        return CellType::Time;
    return letters.contains(u'%') ? CellType::Percentage : CellType::Number;
}

// Good for one workbook: strings_ and formats_ are only appended to, so a second read on the same
// object would mix the indexes of two workbooks. The container and the failure are held by
// reference and must outlive the reader.
class XlsxReader {
public:
    XlsxReader(Container &zip, Failure &failure, const RecordSink &sink)
        : zip_(zip), failure_(failure), marks_(failure), table_(failure, sink)
    {
    }

    SheetReading read(SheetChoice &choice)
    {
        std::vector<SheetEntry> sheets;
        QString sharedStrings;
        QString styles;
        listSheets(sheets, sharedStrings, styles);
        if (failure_)
            return table_.finish();
        // The index handed to the callback counts the sheets that listSheets kept, so a part
        // opened here is one the relationships named.
        const std::optional<qsizetype> sheet = chooseSheet(sheets, choice.wanted, [&](qsizetype i) {
            return holdsCells(sheets[std::size_t(i)].part);
        }, failure_);
        if (!sheet)
            return table_.finish();
        // The choice goes both ways: the wanted name comes in, and the name of the tab settled on
        // goes out, even if a later step fails.
        choice.chosen = sheets[std::size_t(*sheet)].name;
        if (!sharedStrings.isEmpty())
            zip_.readXml(sharedStrings, Unpacked::Held, [&](QXmlStreamReader &xml) { readStrings(xml); });
        // A styles part that is named but absent is passed over; formats_ then stays empty and
        // plain numbers are typed as Number.
        if (!failure_ && !styles.isEmpty() && zip_.has(styles))
            zip_.readXml(styles, Unpacked::Held, [&](QXmlStreamReader &xml) { readStyles(xml); });
        // Both tables have to be complete by now, as a cell's string or format is looked up the
        // moment the cell is read.
        if (!failure_)
            zip_.readXml(sheets[std::size_t(*sheet)].part, Unpacked::Streamed, [&](QXmlStreamReader &xml) { readSheet(xml); });
        // The marks wait until here because a worksheet lists its merged cells after its rows.
        if (!failure_)
            table_.finishSheet(marks_, choice.chosen);
        return table_.finish();
    }

private:
    // Far more than any workbook has tabs; the rest are not looked at.
    static constexpr std::size_t kMostSheets = 10'000;
    // Far more cell formats than a workbook has (a spreadsheet program
    // keeps at most 64,000); a cell of a format past them is a number.
    static constexpr std::size_t kMostFormats = 1 << 20;

    // A relationship's target, as the part's name in the container.
    static QString partOf(const QString &target)
    {
        // An absolute target only loses its slash; a relative one counts from the xl folder. So
        // /xl/worksheets/sheet1.xml and worksheets/sheet1.xml name the same part, and ../a.xml
        // becomes a.xml.
        return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
    }

    // The workbook's sheets with their parts, and its shared strings' and
    // styles' parts, if any.
    void listSheets(std::vector<SheetEntry> &sheets, QString &sharedStrings, QString &styles)
    {
        // Runs parallel to sheets: entry i is the relationship id of sheet i, kept until the last
        // loop can swap it for a part.
        std::vector<QString> sheetIds;
        zip_.readXml(QStringLiteral("xl/workbook.xml"), Unpacked::Held, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd() && sheets.size() < kMostSheets) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
                    sheets.push_back({attribute(xml, u"name"), {}});
                    sheetIds.push_back(attribute(xml, u"id"));
                }
            }
        });
        QHash<QString, QString> targets;
        if (!failure_)
            zip_.readXml(QStringLiteral("xl/_rels/workbook.xml.rels"), Unpacked::Held, [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                        continue;
                    const QString target = partOf(attribute(xml, u"Target"));
                    // If an Id is given twice, the later target replaces the earlier one.
                    targets.insert(attribute(xml, u"Id"), target);
                    const QString type = attribute(xml, u"Type");
                    if (type.endsWith(QLatin1String("/sharedStrings")))
                        sharedStrings = target;
                    else if (type.endsWith(QLatin1String("/styles")))
                        styles = target;
                }
            });
        // A sheet the relationships do not name is none.
        for (std::size_t i = sheets.size(); i-- > 0;) {
            // Going backwards, an erase at i moves only entries already dealt with, so sheetIds[i]
            // still belongs to sheets[i] for those to come.
            if (!targets.contains(sheetIds[i]))
                sheets.erase(sheets.begin() + qsizetype(i));
            else
                sheets[i].part = targets.value(sheetIds[i]);
        }
    }

    // Whether the sheet holds a cell with a value, a text or a formula.
    bool holdsCells(const QString &part)
    {
        bool holds = false;
        zip_.readXml(part, Unpacked::Scanned, [&](QXmlStreamReader &xml) {
            bool inCell = false;
            // Stops at the first hit, so a filled sheet need not be read through. A cell with
            // nothing but a style does not count, while one with an empty v does.
            while (!xml.atEnd() && !holds) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                    inCell = false;
                else if (token == QXmlStreamReader::StartElement && xml.name() == u"c")
                    inCell = true;
                else if (token == QXmlStreamReader::StartElement && inCell)
                    holds = xml.name() == u"v" || xml.name() == u"is" || xml.name() == u"f";
            }
        });
        return holds;
    }

    void readStrings(QXmlStreamReader &xml)
    {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            // Tested before the string is read: a table of exactly this many strings passes, and
            // the next si fails.
            if (strings_.size() == qsizetype(kMostCsvFields) * kMostCsvRecords) {
                failure_.set(QStringLiteral("more strings than a sheet of %1 rows of %2 cells holds")
                                 .arg(kMostCsvRecords).arg(kMostCsvFields));
                return;
            }
            CellText text;
            textOf(xml, u"t", u"rPh", text);  // phonetic runs are no part of the text
            if (text.full()) {
                failure_.set(QStringLiteral("string %1: %2").arg(strings_.size() + 1).arg(cellTooLong()));
                return;
            }
            // An empty string is stored too, because cells name a string by its position: leaving
            // one out would shift all those after it.
            strings_.add(text.text());
        }
    }

    // What each cell format shows a number as.
    void readStyles(QXmlStreamReader &xml)
    {
        // Format codes by id. The styles part lists its numFmt elements ahead of cellXfs, so they
        // are known when an xf asks for one.
        QHash<int, QString> codes;
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                inCellFormats = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"numFmt" && codes.size() < qsizetype(kMostFormats)) {
                codes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
            } else if (xml.name() == u"cellXfs") {
                // An xf also occurs in cellStyleXfs. Counting those would shift the indexes that
                // cells use, so this flag limits the list to cellXfs.
                inCellFormats = true;
            } else if (xml.name() == u"xf" && inCellFormats && formats_.size() < kMostFormats) {
                const int id = attribute(xml, u"numFmtId").toInt();
                // An id with no code of its own gives an empty string here, which sends
                // numberFormatType to the built-in ids. The order of pushing is the index, the
                // first xf being 0.
                formats_.push_back(numberFormatType(id, codes.value(id)));
            }
        }
    }

    void readSheet(QXmlStreamReader &xml)
    {
        qint64 row = 0;
        // Columns count from 0 and rows from 1, so -1 and 0 are the places just before the first
        // of each.
        qint64 column = -1;
        bool inRow = false;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
                table_.endRow();
                inRow = false;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row") {
                bool ok = false;
                const qint64 given = attribute(xml, u"r").toLongLong(&ok);
                // Row numbers must rise; one that is missing, unreadable, too large or not above
                // the last is replaced by the next number. Rows given as 3, nothing and 2 become
                // 3, 4 and 5.
                row = ok && given > row && given <= kMostRowNumber ? given : row + 1;
                column = -1;
                if (isTrue(attribute(xml, u"hidden")))
                    marks_.hideRows(row, row);
                table_.startRow(row);
                inRow = true;
            } else if (xml.name() == u"c" && inRow) {
                const auto reference = cellReference(attribute(xml, u"r"));
                // The same rule for columns, and the reference must also name the current row. In
                // row 5, cells given as C5, nothing and B5 land in columns 2, 3 and 4.
                column = reference && reference->second == row && reference->first > column ? reference->first
                                                                                          : column + 1;
                const QString type = attribute(xml, u"t");
                bool ok = false;
                const qsizetype style = attribute(xml, u"s").toLongLong(&ok);
                // A style index that is missing, negative or past the list falls back to Number
                // and is no failure.
                const CellType numberType = ok && style >= 0 && std::size_t(style) < formats_.size()
                                                ? formats_[std::size_t(style)]
                                                : CellType::Number;
                const auto [text, cellType] = cellOf(xml, type, numberType, row, column);
                table_.setCell(column, text, cellType);
            } else if (xml.name() == u"col" && isTrue(attribute(xml, u"hidden"))) {
                bool firstOk = false;
                bool lastOk = false;
                const qint64 first = attribute(xml, u"min").toLongLong(&firstOk);
                const qint64 last = attribute(xml, u"max").toLongLong(&lastOk);
                // Both ends are inclusive and count from 1, so min 2 and max 3 hide columns 1 to
                // 2. A max past the last column is cut down to it.
                if (firstOk && lastOk && first >= 1 && first <= last)
                    marks_.hideColumns(first - 1, std::min(last, kMostColumnNumber) - 1);
            } else if (xml.name() == u"mergeCell") {
                const QStringList corners = attribute(xml, u"ref").split(u':');
                const auto from = cellReference(corners.value(0));
                const auto to = cellReference(corners.value(1));
                // A1:B2 becomes merge(1, 0, 2, 1), row before column in each corner. A reference
                // without exactly two readable corners is ignored.
                if (corners.size() == 2 && from && to)
                    marks_.merge(from->second, from->first, to->second, to->first);
            }
        }
    }

    // Reads the cell to its end: what it holds as text, and its type. A
    // number is its value as stored (not as shown), its type that of its
    // format.
    std::pair<QString, CellType> cellOf(QXmlStreamReader &xml, const QString &type, CellType numberType, qint64 row,
                                        qint64 column)
    {
        QString value;
        CellText inlineText;
        bool valued = false;
        bool formula = false;
        // The c element itself is already open, hence 1. Only elements entered and not read whole
        // add to it, so the loop ends on the cell's own end tag.
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && !inlineText.full()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                // Counted even when the element carries no text, so that a cell of endless empty
                // children still fills up and stops the loop.
                inlineText.addElement();
                if (xml.name() == u"v") {
                    // This call, like textOf below, consumes the element's end tag as well, so
                    // depth must not be raised for it.
                    value = xml.readElementText();
                    valued = true;
                } else if (xml.name() == u"is") {
                    textOf(xml, u"t", u"rPh", inlineText);
                } else {
                    formula = formula || xml.name() == u"f";
                    ++depth;
                }
            }
        }
        // The loop may have stopped in mid-cell, so what was gathered is incomplete and is
        // dropped.
        if (inlineText.full()) {
            table_.tooLong(column);
            return {};
        }
        return cellValue(type, value, valued, formula, inlineText, numberType, row, column);
    }


    // What the cell read holds, by its type: the value written in it, its
    // inline text or the shared string it names.
    std::pair<QString, CellType> cellValue(const QString &type, const QString &value, bool valued, bool formula,
                                           const CellText &inlineText, CellType numberType, qint64 row, qint64 column)
    {
        QString text = value;
        if (type == u"inlineStr") {
            text = inlineText.text();
        } else if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            // A value that is empty or no number fails here too, as ok is then false.
            if (!ok || index < 0 || index >= strings_.size()) {
                failure_.set(QStringLiteral("row %1, column %2: the cell names a string the workbook does not hold")
                                 .arg(row).arg(columnLetters(column)));
                return {};
            }
            text = strings_.at(index);
        } else if (type == u"b") {
            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
        // Comes after the text is worked out and before the other types: a formula keeps its
        // stored result as text but is typed Formula, even when that result is a string or a
        // boolean.
        if (formula)
            return {text, CellType::Formula};
        if (type == u"inlineStr" || type == u"s" || type == u"str")
            return {text, CellType::Text};
        if (type == u"b")
            return {text, CellType::Boolean};
        if (type == u"e")
            return {text, CellType::Error};
        if (type == u"d")
            return {text, CellType::Date};
        // Reached only by cells of a numeric or unknown type. An element v that is present but
        // empty counts as a value.
        if (!valued)
            return {};  // a cell with a format and nothing in it
        return {text, numberType};
    }

    Container &zip_;
    Failure &failure_;
    SheetMarks marks_;
    TableBuilder table_;
    StringPool strings_;
    std::vector<CellType> formats_;  // by the cell's format index (its "s")
};

} // namespace

SheetReading readXlsx(Container &zip, Failure &failure, const RecordSink &sink, SheetChoice &choice)
{
    return XlsxReader(zip, failure, sink).read(choice);
}

} // namespace cli
