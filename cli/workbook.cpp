#include "cli/workbook.h"

#include "cli/text_input.h"
#include "core/spelling.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace cli {
namespace {

// ---- Reading ----------------------------------------------------------------

constexpr char kOdsMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";
const QString kOdsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOdsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kOdsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Hands out no more than `budget` bytes of the device it reads, however
// many the zip entry behind it holds: a small file that unpacks to
// gigabytes is refused, not read.
class BoundedDevice : public QIODevice {
public:
    BoundedDevice(QIODevice &inner, qint64 &budget) : inner_(inner), budget_(budget) { open(ReadOnly); }
    bool exceeded() const { return exceeded_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        const qint64 got = inner_.read(data, std::min(most, budget_ + 1));
        if (got > budget_) {
            exceeded_ = true;
            return -1;
        }
        if (got > 0)
            budget_ -= got;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &inner_;
    qint64 &budget_;
    bool exceeded_ = false;
};

// Far more rows than a spreadsheet program has (1,048,576).
constexpr qint64 kMostRowNumber = 1 << 24;

// Why reading stopped, said once; the first reason wins. The sink may stop
// it too, which is no fault of the workbook.
struct Failure {
    QString text;
    bool stopped = false;
    explicit operator bool() const { return stopped || !text.isEmpty(); }
    void set(const QString &why)
    {
        if (!*this)
            text = why;
    }
};

// The rows handed on as they are read, with the limits of a CSV file.
class TableBuilder {
public:
    TableBuilder(Failure &failure, const RecordSink &sink) : failure_(failure), sink_(sink) {}

    void startRow(qint64 row)
    {
        row_ = std::min(row, qint64(std::numeric_limits<int>::max() / 2));
        fields_.clear();
    }

    // A cell of the current row, left to right.
    void setCell(qint64 column, const QString &text)
    {
        if (text.isEmpty() || failure_)
            return;
        if (column >= kMostCsvFields) {
            failure_.set(QStringLiteral("row %1, column %2: %3").arg(row_).arg(columnLetters(column), tooManyFields()));
            return;
        }
        while (fields_.size() <= column)
            fields_ << QString();
        fields_[column] = text;
    }

    // Ends the current row; `copies` rows like it follow one another.
    // Trailing empty cells are no fields: every row is as wide as the header.
    void endRow(qint64 copies = 1)
    {
        if (fields_.isEmpty() || failure_)
            return;
        if (records_ == 0)
            width_ = fields_.size();
        CsvFields fields;
        fields.reserve(std::max(width_, fields_.size()));
        for (const QString &field : std::as_const(fields_))
            fields << field;
        for (qsizetype c = fields_.size(); c < width_; ++c)
            fields << QStringView();
        fields.squeeze();
        // Copies past the limit are refused before any of them is taken.
        if (copies > kMostCsvRecords - records_) {
            failure_.set(QStringLiteral("row %1: %2").arg(row_ + kMostCsvRecords - records_).arg(tooManyRecords()));
            return;
        }
        for (qint64 i = 0; i < copies && !failure_; ++i) {
            ++records_;
            if (!sink_({int(row_ + i), fields}))
                failure_.stopped = true;
        }
    }

    SheetReading finish() const { return {failure_.text, 0, failure_.stopped}; }

private:
    Failure &failure_;
    const RecordSink &sink_;
    int records_ = 0;
    qsizetype width_ = 0;
    qint64 row_ = 0;
    QStringList fields_;
};

// A zip container whose entries are read as XML. The parts held while they
// are read (the shared strings) share one budget of unpacked bytes, that of
// a fleet sheet; the sheet's own part, streamed a row at a time, has its own.
enum class Unpacked { Held, Streamed };

class Container {
public:
    Container(QIODevice &file, Failure &failure) : zip_(&file), failure_(failure)
    {
        opened_ = zip_.open(QuaZip::mdUnzip);
    }

    bool opened() const { return opened_; }
    bool has(const QString &name) { return zip_.setCurrentFile(name); }

    // Runs `parse` over the entry `name`; false, with the failure set, when
    // it is missing, broken or too large.
    bool readXml(const QString &name, Unpacked part, const std::function<void(QXmlStreamReader &)> &parse)
    {
        if (!zip_.setCurrentFile(name)) {
            failure_.set(QStringLiteral("the workbook has no %1").arg(name));
            return false;
        }
        qint64 streamed = kMostSheetXmlBytes;
        current_ = part == Unpacked::Held ? &held_ : &streamed;
        limit_ = part == Unpacked::Held ? mostBytesOf(InputKind::FleetSheet) : kMostSheetXmlBytes;
        QuaZipFileInfo64 info;
        if (zip_.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(*current_)) {
            tooLarge();
            return false;
        }
        QuaZipFile entry(&zip_);
        if (!entry.open(QIODevice::ReadOnly)) {
            failure_.set(QStringLiteral("cannot unpack %1 (encrypted or damaged)").arg(name));
            return false;
        }
        BoundedDevice device(entry, *current_);
        QXmlStreamReader xml(&device);
        parse(xml);
        if (device.exceeded())
            tooLarge();
        else if (entry.getZipError() != 0 || (xml.hasError() && xml.error() != QXmlStreamReader::CustomError))
            failure_.set(QStringLiteral("%1 is damaged: %2").arg(name, xml.hasError() ? xml.errorString()
                                                                                   : QStringLiteral("zip error")));
        current_ = &held_;
        return !failure_;
    }

    // Characters made from a few bytes (a run of spaces) count against the
    // budget of the entry being read.
    bool spend(qint64 characters)
    {
        if (characters > *current_) {
            tooLarge();
            return false;
        }
        *current_ -= characters;
        return true;
    }

    void tooLarge()
    {
        failure_.set(QStringLiteral("unpacks to more than %1 MiB, far more than any fleet sheet; refused unread")
                         .arg(limit_ / (1024 * 1024)));
    }

private:
    QuaZip zip_;
    Failure &failure_;
    bool opened_ = false;
    qint64 held_ = mostBytesOf(InputKind::FleetSheet);
    qint64 *current_ = &held_;
    qint64 limit_ = mostBytesOf(InputKind::FleetSheet);
};

// "B12" as a column (1) and a row (12); nullopt for another form.
std::optional<std::pair<qint64, qint64>> cellReference(QStringView reference)
{
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z' && column < 1'000'000; ++i)
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    bool ok = false;
    const qint64 row = reference.sliced(i).toLongLong(&ok);
    if (i == 0 || !ok || row < 1 || column >= 1'000'000)
        return std::nullopt;
    return std::pair{column - 1, row};
}

// Reads to the end of the current element; the text of its `wanted`
// descendants, except those inside `skipped` ones.
QString textOf(QXmlStreamReader &xml, QStringView wanted, QStringView skipped)
{
    QString text;
    int depth = 1;
    int skipping = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == skipped)
                ++skipping;
            else if (xml.name() == wanted && skipping == 0) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == skipped)
                --skipping;
            break;
        default:
            break;
        }
    }
    return text;
}

// Strings kept in one block, as UTF-8: a table of many small ones costs
// little more than their bytes.
class StringPool {
public:
    void add(const QString &text)
    {
        starts_.push_back(bytes_.size());
        bytes_ += text.toUtf8();
    }
    qsizetype size() const { return qsizetype(starts_.size()); }
    QString at(qsizetype i) const
    {
        const qsizetype end = i + 1 < size() ? starts_[std::size_t(i + 1)] : bytes_.size();
        return QString::fromUtf8(QByteArrayView(bytes_).sliced(starts_[std::size_t(i)], end - starts_[std::size_t(i)]));
    }

private:
    QByteArray bytes_;
    std::vector<qsizetype> starts_;
};

QString attribute(const QXmlStreamReader &xml, QStringView name)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == name)
            return a.value().toString();
    }
    return {};
}

class XlsxReader {
public:
    XlsxReader(Container &zip, Failure &failure, const RecordSink &sink)
        : zip_(zip), failure_(failure), table_(failure, sink)
    {
    }

    SheetReading read()
    {
        QString sheetId;
        zip_.readXml(QStringLiteral("xl/workbook.xml"), Unpacked::Held, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd() && sheetId.isEmpty()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
                    sheetId = attribute(xml, u"id");
            }
        });
        QHash<QString, QString> targets;
        QString sharedStrings;
        if (!failure_)
            zip_.readXml(QStringLiteral("xl/_rels/workbook.xml.rels"), Unpacked::Held, [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                        continue;
                    const QString target = partOf(attribute(xml, u"Target"));
                    targets.insert(attribute(xml, u"Id"), target);
                    if (attribute(xml, u"Type").endsWith(QLatin1String("/sharedStrings")))
                        sharedStrings = target;
                }
            });
        if (!failure_ && !targets.contains(sheetId))
            failure_.set(QStringLiteral("the workbook names no sheet"));
        if (!failure_ && !sharedStrings.isEmpty())
            zip_.readXml(sharedStrings, Unpacked::Held, [&](QXmlStreamReader &xml) { readStrings(xml); });
        if (!failure_)
            zip_.readXml(targets.value(sheetId), Unpacked::Streamed, [&](QXmlStreamReader &xml) { readSheet(xml); });
        return table_.finish();
    }

private:
    // A relationship's target, as the part's name in the container.
    static QString partOf(const QString &target)
    {
        return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
    }

    void readStrings(QXmlStreamReader &xml)
    {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            if (strings_.size() == qsizetype(kMostCsvFields) * kMostCsvRecords) {
                failure_.set(QStringLiteral("more strings than a sheet of %1 rows of %2 cells holds")
                                 .arg(kMostCsvRecords).arg(kMostCsvFields));
                return;
            }
            strings_.add(textOf(xml, u"t", u"rPh"));  // phonetic runs are no part of the text
        }
    }

    void readSheet(QXmlStreamReader &xml)
    {
        qint64 row = 0;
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
                row = ok && given > row && given <= kMostRowNumber ? given : row + 1;
                column = -1;
                table_.startRow(row);
                inRow = true;
            } else if (xml.name() == u"c" && inRow) {
                const auto reference = cellReference(attribute(xml, u"r"));
                column = reference && reference->second == row && reference->first > column ? reference->first
                                                                                          : column + 1;
                const QString type = attribute(xml, u"t");
                const QString text = cellText(xml, type, row, column);
                table_.setCell(column, text);
            }
        }
    }

    // Reads the cell to its end: what it holds as text.
    QString cellText(QXmlStreamReader &xml, const QString &type, qint64 row, qint64 column)
    {
        QString value;
        QString inlineText;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                } else if (xml.name() == u"is") {
                    inlineText = textOf(xml, u"t", u"rPh");
                } else {
                    ++depth;
                }
            }
        }
        const QString where = QStringLiteral("row %1, column %2").arg(row).arg(columnLetters(column));
        if (type == u"inlineStr")
            return inlineText;
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= strings_.size()) {
                failure_.set(QStringLiteral("%1: the cell names a string the workbook does not hold").arg(where));
                return {};
            }
            return strings_.at(index);
        }
        if (type == u"b")
            return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == u"e") {
            failure_.set(QStringLiteral("%1: the cell holds the error %2").arg(where, value));
            return {};
        }
        return value;  // a number as stored (not as shown), a date, a formula's text result
    }

    Container &zip_;
    Failure &failure_;
    TableBuilder table_;
    StringPool strings_;
};

class OdsReader {
public:
    OdsReader(Container &zip, Failure &failure, const RecordSink &sink)
        : zip_(zip), failure_(failure), table_(failure, sink)
    {
    }

    SheetReading read()
    {
        zip_.readXml(QStringLiteral("content.xml"), Unpacked::Streamed, [&](QXmlStreamReader &xml) { readContent(xml); });
        return table_.finish();
    }

private:
    void readContent(QXmlStreamReader &xml)
    {
        int tables = 0;
        qint64 row = 0;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token != QXmlStreamReader::StartElement || xml.namespaceUri() != kOdsTable)
                continue;
            if (xml.name() == u"table") {
                if (++tables > 1)
                    return;  // the first sheet only
            } else if (xml.name() == u"table-row" && tables == 1) {
                const qint64 copies = repeats(xml, QLatin1String("number-rows-repeated"));
                table_.startRow(row + 1);
                readRow(xml);
                table_.endRow(copies);
                row += copies;
            }
        }
    }

    // How often a row or cell stands; a spreadsheet has no more rows than
    // this, and the counts stay far from overflowing.
    static qint64 repeats(const QXmlStreamReader &xml, QLatin1String name)
    {
        bool ok = false;
        const qint64 n = xml.attributes().value(kOdsTable, name).toLongLong(&ok);
        return ok && n > 0 ? std::min(n, kMostRowNumber) : 1;
    }

    void readRow(QXmlStreamReader &xml)
    {
        qint64 column = 0;
        while (!xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"table-row")
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const qint64 copies = repeats(xml, QLatin1String("number-columns-repeated"));
            const QString text = cellText(xml);
            if (!text.isEmpty()) {
                for (qint64 i = 0; i < copies && !failure_; ++i)
                    table_.setCell(column + i, text);
            }
            column += copies;
        }
    }

    // Reads a cell (or a covered one) to its end: its value as text.
    QString cellText(QXmlStreamReader &xml)
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView type = attributes.value(kOdsOffice, QLatin1String("value-type"));
        QStringList paragraphs;
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                --depth;
            else if (token == QXmlStreamReader::StartElement) {
                if (xml.namespaceUri() == kOdsText && xml.name() == u"p")
                    paragraphs << paragraph(xml);
                else
                    xml.skipCurrentElement();  // notes and anything else are no part of the value
            }
        }
        if (type == u"float" || type == u"percentage" || type == u"currency")
            return attributes.value(kOdsOffice, QLatin1String("value")).toString();
        if (type == u"date")
            return attributes.value(kOdsOffice, QLatin1String("date-value")).toString();
        if (type == u"time")
            return attributes.value(kOdsOffice, QLatin1String("time-value")).toString();
        if (type == u"boolean")
            return attributes.value(kOdsOffice, QLatin1String("boolean-value")) == u"true" ? QStringLiteral("TRUE")
                                                                              : QStringLiteral("FALSE");
        if (attributes.hasAttribute(kOdsOffice, QStringLiteral("string-value")))
            return attributes.value(kOdsOffice, QLatin1String("string-value")).toString();
        return paragraphs.join(u'\n');
    }

    // A paragraph's text, its spaces, tabs and line breaks written out.
    QString paragraph(QXmlStreamReader &xml)
    {
        QString text;
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && !failure_) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                text += xml.text();
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml.namespaceUri() != kOdsText || xml.name() == u"note") {
                    xml.skipCurrentElement();
                } else if (xml.name() == u"s") {
                    bool ok = false;
                    const qint64 n = xml.attributes().value(kOdsText, QLatin1String("c")).toLongLong(&ok);
                    const qint64 spaces = ok && n > 0 ? n : 1;
                    if (zip_.spend(spaces))
                        text += QString(qsizetype(spaces), u' ');
                    xml.skipCurrentElement();
                } else if (xml.name() == u"tab" || xml.name() == u"line-break") {
                    text += xml.name() == u"tab" ? u'\t' : u'\n';
                    xml.skipCurrentElement();
                } else {
                    ++depth;  // a span, a link: its text is the paragraph's
                }
            }
        }
        return text;
    }

    Container &zip_;
    Failure &failure_;
    TableBuilder table_;
};

// ---- Writing ----------------------------------------------------------------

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
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return false;
    }
    return true;
}

// Whether a row's cells can be written, saying why not.
using RowCheck = std::function<bool(const QStringList &row)>;

// A part of the container: its XML, written as it is made (a sheet of
// 100,000 rows is never held as text), or its bytes as they stand.
using XmlWriting = std::function<bool(QXmlStreamWriter &)>;  // false: stop, nothing packed
struct Part {
    QString name;
    XmlWriting write;
    QByteArray bytes;
};

Part xmlPart(const QString &name, const std::function<void(QXmlStreamWriter &)> &write)
{
    return {name, [write](QXmlStreamWriter &xml) {
                write(xml);
                return true;
            }, {}};
}

// Gathers what the XML writer hands out in its many small pieces into
// blocks, for the zip entry's compressor.
class BlockDevice : public QIODevice {
public:
    explicit BlockDevice(QIODevice &inner) : inner_(inner) { open(WriteOnly); }
    bool isSequential() const override { return true; }
    bool finish() { return pass() && !failed_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        block_.append(data, size);
        if (block_.size() >= kBlock && !pass())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    bool pass()
    {
        failed_ = failed_ || inner_.write(block_) != block_.size();
        block_.clear();
        return !failed_;
    }

    QIODevice &inner_;
    QByteArray block_;
    bool failed_ = false;
};

// The zip container; an ODS file's first entry is its media type, stored.
// Empty when a part stops its writing or packing fails.
QByteArray zipOf(const std::vector<Part> &parts)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QuaZip zip(&buffer);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        const QDateTime fixed(QDate(1980, 1, 1), QTime(0, 0));  // the same sheet gives the same bytes
        for (const Part &part : parts) {
            QuaZipNewInfo info(part.name);
            info.dateTime = fixed;
            QuaZipFile entry(&zip);
            const bool stored = part.name == u"mimetype";
            if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED))
                return {};
            if (part.write) {
                BlockDevice block(entry);
                QXmlStreamWriter xml(&block);
                xml.writeStartDocument(QStringLiteral("1.0"), true);
                if (!part.write(xml))
                    return {};
                xml.writeEndDocument();
                if (xml.hasError() || !block.finish())
                    return {};
            } else if (entry.write(part.bytes) != part.bytes.size()) {
                return {};
            }
            entry.close();
            if (entry.getZipError() != 0)
                return {};
        }
        zip.close();
        if (zip.getZipError() != 0)
            return {};
    }
    return bytes;
}

constexpr char kXlsxMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kXlsxRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPackageRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";

std::vector<Part> xlsxParts(const SheetRows &rows, const RowCheck &check)
{
    const qsizetype width = std::max<qsizetype>(1, rows.width);
    std::vector<Part> parts;
    parts.push_back(xmlPart(QStringLiteral("[Content_Types].xml"), [](QXmlStreamWriter &xml) {
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeStartElement(QStringLiteral("Types"));
        auto add = [&](const char *element, const char *key, const char *value, const char *type) {
            xml.writeEmptyElement(QLatin1String(element));
            xml.writeAttribute(QLatin1String(key), QLatin1String(value));
            xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        add("Default", "Extension", "rels", "application/vnd.openxmlformats-package.relationships+xml");
        add("Default", "Extension", "xml", "application/xml");
        add("Override", "PartName", "/xl/workbook.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        add("Override", "PartName", "/xl/worksheets/sheet1.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        add("Override", "PartName", "/xl/styles.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        xml.writeEndElement();
    }));
    auto relationships = [](const QString &name, std::vector<std::array<const char *, 3>> links) {
        return xmlPart(name, [links](QXmlStreamWriter &xml) {
            xml.writeDefaultNamespace(QLatin1String(kPackageRelationships));
            xml.writeStartElement(QStringLiteral("Relationships"));
            for (const auto &[id, type, target] : links) {
                xml.writeEmptyElement(QStringLiteral("Relationship"));
                xml.writeAttribute(QStringLiteral("Id"), QLatin1String(id));
                xml.writeAttribute(QStringLiteral("Type"), QLatin1String(kXlsxRelationships) + u'/' + QLatin1String(type));
                xml.writeAttribute(QStringLiteral("Target"), QLatin1String(target));
            }
            xml.writeEndElement();
        });
    };
    parts.push_back(relationships(QStringLiteral("_rels/.rels"), {{"rId1", "officeDocument", "xl/workbook.xml"}}));
    parts.push_back(relationships(QStringLiteral("xl/_rels/workbook.xml.rels"),
                                  {{"rId1", "worksheet", "worksheets/sheet1.xml"}, {"rId2", "styles", "styles.xml"}}));
    parts.push_back(xmlPart(QStringLiteral("xl/workbook.xml"), [](QXmlStreamWriter &xml) {
        xml.writeDefaultNamespace(QLatin1String(kXlsxMain));
        xml.writeNamespace(QLatin1String(kXlsxRelationships), QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeStartElement(QStringLiteral("sheets"));
        xml.writeEmptyElement(QStringLiteral("sheet"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Chargers"));
        xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        xml.writeAttribute(QLatin1String(kXlsxRelationships), QStringLiteral("id"), QStringLiteral("rId1"));
        xml.writeEndElement();
        xml.writeEndElement();
    }));
    // Style 1 formats a cell as text ("@", number format 49): what is typed
    // into it stays text too.
    parts.push_back(xmlPart(QStringLiteral("xl/styles.xml"), [](QXmlStreamWriter &xml) {
        xml.writeDefaultNamespace(QLatin1String(kXlsxMain));
        xml.writeStartElement(QStringLiteral("styleSheet"));
        auto list = [&](const char *name, const std::function<void()> &items) {
            xml.writeStartElement(QLatin1String(name));
            xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
            items();
            xml.writeEndElement();
        };
        list("fonts", [&] {
            xml.writeStartElement(QStringLiteral("font"));
            xml.writeEmptyElement(QStringLiteral("sz"));
            xml.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
            xml.writeEmptyElement(QStringLiteral("name"));
            xml.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            xml.writeEndElement();
        });
        list("fills", [&] {
            xml.writeStartElement(QStringLiteral("fill"));
            xml.writeEmptyElement(QStringLiteral("patternFill"));
            xml.writeAttribute(QStringLiteral("patternType"), QStringLiteral("none"));
            xml.writeEndElement();
        });
        list("borders", [&] { xml.writeEmptyElement(QStringLiteral("border")); });
        list("cellStyleXfs", [&] {
            xml.writeEmptyElement(QStringLiteral("xf"));
            xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        });
        xml.writeStartElement(QStringLiteral("cellXfs"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        xml.writeEmptyElement(QStringLiteral("xf"));
        xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        xml.writeEmptyElement(QStringLiteral("xf"));
        xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("49"));
        xml.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
        xml.writeEndElement();
        list("cellStyles", [&] {
            xml.writeEmptyElement(QStringLiteral("cellStyle"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
            xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        });
        xml.writeEndElement();
    }));
    parts.push_back({QStringLiteral("xl/worksheets/sheet1.xml"), [&rows, &check, width](QXmlStreamWriter &xml) {
        xml.writeDefaultNamespace(QLatin1String(kXlsxMain));
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeStartElement(QStringLiteral("cols"));
        xml.writeEmptyElement(QStringLiteral("col"));
        xml.writeAttribute(QStringLiteral("min"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("max"), QString::number(width));
        xml.writeAttribute(QStringLiteral("width"), QStringLiteral("24"));
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("sheetData"));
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
                xml.writeAttribute(QStringLiteral("r"), columnLetters(c) + number);
                xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                xml.writeStartElement(QStringLiteral("is"));
                xml.writeStartElement(QStringLiteral("t"));
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                xml.writeCharacters(row[c]);
                xml.writeEndElement();
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
            return true;
        });
        xml.writeEndElement();
        xml.writeEndElement();
        return written;
    }, {}});
    return parts;
}

// A paragraph's text as OpenDocument keeps it: blanks past the first of a
// run, and any at its start, as <text:s/>, since readers collapse them.
void writeOdsParagraph(QXmlStreamWriter &xml, const QString &line)
{
    xml.writeStartElement(kOdsText, QStringLiteral("p"));
    QString run;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == u'\t') {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(kOdsText, QStringLiteral("tab"));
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
            xml.writeEmptyElement(kOdsText, QStringLiteral("s"));
            if (blanks > 1)
                xml.writeAttribute(kOdsText, QStringLiteral("c"), QString::number(blanks));
        }
    }
    xml.writeCharacters(run);
    xml.writeEndElement();
}

std::vector<Part> odsParts(const SheetRows &rows, const RowCheck &check)
{
    const qsizetype width = std::max<qsizetype>(1, rows.width);
    const QString number = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
    const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString manifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    std::vector<Part> parts;
    parts.push_back({QStringLiteral("mimetype"), {}, QByteArray(kOdsMimeType)});
    parts.push_back(xmlPart(QStringLiteral("META-INF/manifest.xml"), [manifest](QXmlStreamWriter &xml) {
        xml.writeNamespace(manifest, QStringLiteral("manifest"));
        xml.writeStartElement(manifest, QStringLiteral("manifest"));
        xml.writeAttribute(manifest, QStringLiteral("version"), QStringLiteral("1.2"));
        auto entry = [&](const QString &path, const QString &type) {
            xml.writeEmptyElement(manifest, QStringLiteral("file-entry"));
            xml.writeAttribute(manifest, QStringLiteral("full-path"), path);
            xml.writeAttribute(manifest, QStringLiteral("media-type"), type);
        };
        entry(QStringLiteral("/"), QLatin1String(kOdsMimeType));
        entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
        xml.writeEndElement();
    }));
    parts.push_back({QStringLiteral("content.xml"), [&rows, &check, width, number, style](QXmlStreamWriter &xml) {
        xml.writeNamespace(kOdsOffice, QStringLiteral("office"));
        xml.writeNamespace(style, QStringLiteral("style"));
        xml.writeNamespace(kOdsText, QStringLiteral("text"));
        xml.writeNamespace(kOdsTable, QStringLiteral("table"));
        xml.writeNamespace(number, QStringLiteral("number"));
        xml.writeStartElement(kOdsOffice, QStringLiteral("document-content"));
        xml.writeAttribute(kOdsOffice, QStringLiteral("version"), QStringLiteral("1.2"));
        // The cells' style formats them as text ("@"): what is typed into
        // them stays text too.
        xml.writeStartElement(kOdsOffice, QStringLiteral("automatic-styles"));
        xml.writeStartElement(number, QStringLiteral("text-style"));
        xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("N100"));
        xml.writeEmptyElement(number, QStringLiteral("text-content"));
        xml.writeEndElement();
        xml.writeStartElement(style, QStringLiteral("style"));
        xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("co1"));
        xml.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(style, QStringLiteral("table-column-properties"));
        xml.writeAttribute(style, QStringLiteral("column-width"), QStringLiteral("4.5cm"));
        xml.writeEndElement();
        xml.writeEmptyElement(style, QStringLiteral("style"));
        xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("ce1"));
        xml.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-cell"));
        xml.writeAttribute(style, QStringLiteral("data-style-name"), QStringLiteral("N100"));
        xml.writeEndElement();
        xml.writeStartElement(kOdsOffice, QStringLiteral("body"));
        xml.writeStartElement(kOdsOffice, QStringLiteral("spreadsheet"));
        xml.writeStartElement(kOdsTable, QStringLiteral("table"));
        xml.writeAttribute(kOdsTable, QStringLiteral("name"), QStringLiteral("Chargers"));
        xml.writeEmptyElement(kOdsTable, QStringLiteral("table-column"));
        xml.writeAttribute(kOdsTable, QStringLiteral("style-name"), QStringLiteral("co1"));
        xml.writeAttribute(kOdsTable, QStringLiteral("number-columns-repeated"), QString::number(width));
        xml.writeAttribute(kOdsTable, QStringLiteral("default-cell-style-name"), QStringLiteral("ce1"));
        bool written = true;
        rows.each([&](const QStringList &row) {
            written = check(row);
            if (!written)
                return false;
            xml.writeStartElement(kOdsTable, QStringLiteral("table-row"));
            for (const QString &cell : row) {
                xml.writeStartElement(kOdsTable, QStringLiteral("table-cell"));
                xml.writeAttribute(kOdsTable, QStringLiteral("style-name"), QStringLiteral("ce1"));
                xml.writeAttribute(kOdsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
                if (!cell.isEmpty()) {
                    for (const QString &line : cell.split(u'\n'))
                        writeOdsParagraph(xml, line);
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
            return true;
        });
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        return written;
    }, {}});
    return parts;
}

SheetReading readWorkbook(QIODevice &file, SheetFormat format, const RecordSink &sink)
{
    Failure failure;
    Container zip(file, failure);
    const QString kind = format == SheetFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".ods");
    if (!zip.opened() || (format == SheetFormat::Ods && !zip.has(QStringLiteral("content.xml")))
        || (format == SheetFormat::Xlsx && !zip.has(QStringLiteral("xl/workbook.xml")))) {
        return {QStringLiteral("not an %1 workbook; save the sheet as %1 or give it the extension of its "
                               "format (.xlsx, .ods or .csv)").arg(kind)};
    }
    if (format == SheetFormat::Xlsx)
        return XlsxReader(zip, failure, sink).read();
    return OdsReader(zip, failure, sink).read();
}

QByteArray writeWorkbook(const SheetRows &rows, SheetFormat format, QString *error)
{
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
    const QByteArray bytes = zipOf(format == SheetFormat::Xlsx ? xlsxParts(rows, check) : odsParts(rows, check));
    if (bytes.isEmpty() && error->isEmpty())
        *error = QStringLiteral("the workbook could not be packed");
    return bytes;
}

const WorkbookCodec kCodec{readWorkbook, writeWorkbook};

} // namespace

} // namespace cli

const cli::WorkbookCodec *oskel_workbook_codec()
{
    return &cli::kCodec;
}
