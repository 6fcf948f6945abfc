#include "cli/workbook.h"

#include "cli/text_input.h"
#include "cli/xml_bounds.h"
#include "core/spelling.h"

#include <QBuffer>
#include <QByteArrayMatcher>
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

// Far more rows than a spreadsheet program has (1,048,576), and columns
// (16,384).
constexpr qint64 kMostRowNumber = 1 << 24;
constexpr qint64 kMostColumnNumber = 1 << 20;
// A sheet has no more rows than that, and so no more row elements: a
// row repeated counts once, and an empty one too.
constexpr qint64 kMostRowElements = 1 << 20;

QString tooManyRows()
{
    return QStringLiteral("more than %1 rows, more than a spreadsheet's sheet has; refused").arg(kMostRowElements);
}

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

// The cells in use: from the first row and column that hold a cell to the
// last; rows from 1, columns from 0.
struct UsedRange {
    qint64 top = std::numeric_limits<qint64>::max();
    qint64 bottom = 0;
    qint64 left = std::numeric_limits<qint64>::max();
    qint64 right = -1;
    bool holds(qint64 top_, qint64 left_, qint64 bottom_, qint64 right_) const
    {
        return top_ <= bottom && bottom_ >= top && left_ <= right && right_ >= left;
    }
};

// What a sheet hides or merges. A hidden row would be written unseen; a
// merged cell shows one value across cells that hold none, so a value
// stands under a column it does not belong to. Neither is refused unless
// it touches the cells in use, since programs hide the columns past them.
class SheetMarks {
public:
    explicit SheetMarks(Failure &failure) : failure_(failure) {}

    void hideRows(qint64 first, qint64 last) { add(rows_, {first, 0, last, 0}); }
    void hideColumns(qint64 first, qint64 last) { add(columns_, {0, first, 0, last}); }
    void merge(qint64 top, qint64 left, qint64 bottom, qint64 right) { add(merged_, {top, left, bottom, right}); }

    // Why the sheet is refused, naming what it hides and merges; empty when
    // nothing of it touches `used`.
    QString problem(const QString &sheet, const UsedRange &used) const
    {
        QStringList found;
        QStringList rows;
        for (const Area &a : rows_) {
            if (used.holds(a.top, used.left, a.bottom, used.left))
                rows << (a.top == a.bottom ? QString::number(a.top) : QStringLiteral("%1 to %2").arg(a.top).arg(a.bottom));
        }
        QStringList columns;
        for (const Area &a : columns_) {
            if (used.holds(used.top, a.left, used.top, a.right))
                columns << (a.left == a.right ? columnLetters(a.left)
                                              : QStringLiteral("%1 to %2").arg(columnLetters(a.left), columnLetters(a.right)));
        }
        QStringList cells;
        for (const Area &a : merged_) {
            if (used.holds(a.top, a.left, a.bottom, a.right))
                cells << QStringLiteral("%1%2:%3%4").arg(columnLetters(a.left)).arg(a.top).arg(columnLetters(a.right)).arg(a.bottom);
        }
        auto listed = [](const QString &what, const QStringList &items) {
            constexpr qsizetype kShown = 5;
            QString text = what + u' ' + items.mid(0, kShown).join(QStringLiteral(", "));
            if (items.size() > kShown)
                text += QStringLiteral(" and %1 more").arg(items.size() - kShown);
            return text;
        };
        if (!rows.isEmpty())
            found << listed(rows.size() == 1 && !rows.front().contains(u' ') ? QStringLiteral("row") : QStringLiteral("rows"), rows)
                         + QStringLiteral(" hidden");
        if (!columns.isEmpty())
            found << listed(columns.size() == 1 && !columns.front().contains(u' ') ? QStringLiteral("column")
                                                                                   : QStringLiteral("columns"), columns)
                         + QStringLiteral(" hidden");
        if (!cells.isEmpty())
            found << listed(QStringLiteral("cells"), cells) + QStringLiteral(" merged");
        if (found.isEmpty())
            return {};
        return QStringLiteral("sheet \"%1\" has %2: a hidden row or column would be written unseen, and a merged "
                              "cell shows its value across cells that hold none; show every row and column, unmerge "
                              "the cells and save the sheet again")
            .arg(shownValue(sheet), found.join(QStringLiteral("; ")));
    }

private:
    struct Area {
        qint64 top, left, bottom, right;
    };
    // Far more than a fleet's sheet hides or merges; each is kept until the
    // cells in use are known, at the sheet's end.
    static constexpr std::size_t kMostMarks = 10'000;

    void add(std::vector<Area> &areas, const Area &area)
    {
        // A run of hidden rows or columns is one mark.
        if (!areas.empty() && &areas != &merged_) {
            Area &last = areas.back();
            if (&areas == &rows_ && last.bottom + 1 == area.top) {
                last.bottom = area.bottom;
                return;
            }
            if (&areas == &columns_ && last.right + 1 == area.left) {
                last.right = area.right;
                return;
            }
        }
        if (rows_.size() + columns_.size() + merged_.size() >= kMostMarks) {
            failure_.set(QStringLiteral("the sheet hides or merges cells in more than %1 places; show every row "
                                        "and column and unmerge the cells").arg(kMostMarks));
            return;
        }
        areas.push_back(area);
    }

    Failure &failure_;
    std::vector<Area> rows_;
    std::vector<Area> columns_;
    std::vector<Area> merged_;
};

// The rows handed on as they are read, with the limits of a CSV file.
class TableBuilder {
public:
    TableBuilder(Failure &failure, const RecordSink &sink) : failure_(failure), sink_(sink) {}

    void startRow(qint64 row)
    {
        row_ = std::min(row, qint64(std::numeric_limits<int>::max() / 2));
        fields_.clear();
        typed_.clear();
        if (++rowElements_ > kMostRowElements)
            failure_.set(QStringLiteral("row %1: %2").arg(row_).arg(tooManyRows()));
    }

    // A cell of the current row, left to right; a cell that is no text cell
    // is kept as such even when empty (a formula without its result).
    void setCell(qint64 column, const QString &text, CellType type = CellType::Text)
    {
        if ((text.isEmpty() && type == CellType::Text) || failure_)
            return;
        if (column >= kMostCsvFields) {
            failure_.set(QStringLiteral("row %1, column %2: %3").arg(row_).arg(columnLetters(column), tooManyFields()));
            return;
        }
        if (utf8Size(text) > kMostCsvCellBytes) {
            tooLong(column);
            return;
        }
        while (fields_.size() <= column)
            fields_ << QString();
        fields_[column] = text;
        if (type != CellType::Text)
            typed_.push_back({int(column), type});
        used_.left = std::min(used_.left, column);
        used_.right = std::max(used_.right, column);
    }

    // Ends the current row; `copies` rows like it follow one another.
    // Trailing empty cells are no fields: every row is as wide as the header.
    void endRow(qint64 copies = 1)
    {
        if (fields_.isEmpty() || failure_)
            return;
        used_.top = std::min(used_.top, row_);
        used_.bottom = std::max(used_.bottom, row_ + copies - 1);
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
        // A few bytes of markup stand for many characters (a run of blanks,
        // a repeated row): the text handed on is bounded as a CSV sheet's is.
        qint64 rowText = 0;
        for (const QString &field : std::as_const(fields_))
            rowText += field.size();
        if (rowText > (mostBytesOf(InputKind::FleetSheet) - text_) / copies) {
            failure_.set(QStringLiteral("row %1: the cells hold more than %2 MiB of text, far more than any fleet "
                                        "sheet; refused").arg(row_).arg(mostBytesOf(InputKind::FleetSheet) / (1024 * 1024)));
            return;
        }
        text_ += rowText * copies;
        for (qint64 i = 0; i < copies && !failure_; ++i) {
            ++records_;
            if (!sink_({int(row_ + i), fields, typed_}))
                failure_.stopped = true;
        }
    }

    // After the sheet's last row: refuses it for what it hides or merges.
    void finishSheet(const SheetMarks &marks, const QString &sheet)
    {
        if (!failure_)
            failure_.set(marks.problem(sheet, used_));
    }

    SheetReading finish() const { return {failure_.text, 0, failure_.stopped}; }

    // Refuses the current row's cell in `column` for its length.
    void tooLong(qint64 column)
    {
        failure_.set(QStringLiteral("row %1, column %2: %3").arg(row_).arg(columnLetters(column), cellTooLong()));
    }

private:
    // The bytes of `text` in UTF-8, as a CSV sheet's cell is measured.
    static qint64 utf8Size(QStringView text)
    {
        qint64 bytes = 0;
        for (const QChar c : text)
            bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
        return bytes;
    }

    Failure &failure_;
    const RecordSink &sink_;
    qint64 rowElements_ = 0;
    qint64 text_ = 0;  // characters of the records handed on
    int records_ = 0;
    qsizetype width_ = 0;
    qint64 row_ = 0;
    QStringList fields_;
    std::vector<TypedCell> typed_;
    UsedRange used_;
};

// A zip container whose entries are read as XML. The parts held while they
// are read (the shared strings) share one budget of unpacked bytes, that of
// a fleet sheet; the sheet's own part, streamed a row at a time, has its own.
// The other sheets of a workbook, looked through for a cell, share one
// budget of a sheet's size, however many sheets name however large parts.
enum class Unpacked { Held, Streamed, Scanned };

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
        current_ = part == Unpacked::Held ? &held_ : part == Unpacked::Scanned ? &scanned_ : &streamed;
        limit_ = part == Unpacked::Held ? mostBytesOf(InputKind::FleetSheet) : kMostSheetXmlBytes;
        QuaZipFileInfo64 info{};
        const bool known = zip_.getCurrentFileInfo(&info);
        if (known && info.uncompressedSize > quint64(*current_)) {
            tooLarge();
            return false;
        }
        // Encrypted, or only flagged so: either way not to be read as it stands.
        if (known && info.isEncrypted()) {
            failure_.set(QStringLiteral("%1 is encrypted: the workbook was saved with a password; save it again "
                                        "without one").arg(name));
            return false;
        }
        QuaZipFile entry(&zip_);
        if (!entry.open(QIODevice::ReadOnly)) {
            failure_.set(QStringLiteral("cannot unpack %1 (encrypted or damaged)").arg(name));
            return false;
        }
        BoundedDevice device(entry, *current_);
        XmlBoundsDevice bounded(device);
        QXmlStreamReader xml(&bounded);
        parse(xml);
        if (device.exceeded())
            tooLarge();
        else if (const QString refusal = bounded.refusal(); !refusal.isEmpty())
            failure_.set(QStringLiteral("%1, %2").arg(name, refusal));
        else if (entry.getZipError() != 0 || (xml.hasError() && xml.error() != QXmlStreamReader::CustomError))
            failure_.set(QStringLiteral("%1 is damaged: %2").arg(name, xml.hasError() ? xml.errorString()
                                                                                   : QStringLiteral("zip error")));
        current_ = &held_;
        return !failure_;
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
    qint64 scanned_ = kMostSheetXmlBytes;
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

// A cell's text as it is gathered from its runs, paragraphs and blanks,
// given up once it passes a cell's limit, before more of it is held. Its
// elements may be no more than its characters, so that a cell of endless
// empty runs stops as soon as one of endless text.
class CellText {
public:
    void add(QStringView part)
    {
        if (grow(size_, part.size()))
            text_ += part;
    }
    void addBlanks(qint64 count)
    {
        if (grow(size_, count))
            text_ += QString(qsizetype(count), u' ');
    }
    void addElement() { grow(elements_, 1); }
    bool full() const { return size_ > kMostCsvCellBytes || elements_ > kMostCsvCellBytes; }
    const QString &text() const { return text_; }

private:
    bool grow(qint64 &count, qint64 more)
    {
        count = std::min(count + std::min(more, kMostCsvCellBytes + 1), kMostCsvCellBytes + 1);
        return !full();
    }
    QString text_;
    qint64 size_ = 0;
    qint64 elements_ = 0;
};

// Reads to the end of the current element, or until `text` is full; the
// text of its `wanted` descendants, except those inside `skipped` ones.
void textOf(QXmlStreamReader &xml, QStringView wanted, QStringView skipped, CellText &text)
{
    int depth = 1;
    int skipping = 0;
    int taking = 0;
    while (depth > 0 && !xml.atEnd() && !text.full()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            text.addElement();
            if (xml.name() == skipped)
                ++skipping;
            else if (xml.name() == wanted && skipping == 0)
                ++taking;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == skipped)
                --skipping;
            else if (xml.name() == wanted && skipping == 0 && taking > 0)
                --taking;
            break;
        case QXmlStreamReader::Characters:
            if (taking > 0 && skipping == 0)
                text.add(xml.text());
            break;
        default:
            break;
        }
    }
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

// A sheet of the workbook, as its tab names it.
struct SheetEntry {
    QString name;
    QString part;  // .xlsx: the sheet's part in the container
};

// The sheet to read: the one named, or the only one that holds cells
// (`holdsCells` tells, for the sheet at an index), or else the first.
// Sets the failure when none can be chosen.
std::optional<qsizetype> chooseSheet(const std::vector<SheetEntry> &sheets, const QString &wanted,
                                     const std::function<bool(qsizetype)> &holdsCells, Failure &failure)
{
    QStringList names;
    for (const SheetEntry &sheet : sheets)
        names << QLatin1Char('"') + shownValue(sheet.name) + QLatin1Char('"');
    if (sheets.empty()) {
        failure.set(QStringLiteral("the workbook names no sheet"));
        return std::nullopt;
    }
    if (!wanted.isEmpty()) {
        for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            for (std::size_t i = 0; i < sheets.size(); ++i) {
                if (sheets[i].name.compare(wanted, sensitivity) == 0)
                    return qsizetype(i);
            }
        }
        failure.set(QStringLiteral("the workbook has no sheet \"%1\" (--sheet); its sheets: %2")
                        .arg(shownValue(wanted), names.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    if (sheets.size() == 1)
        return 0;
    QStringList holding;
    std::optional<qsizetype> chosen;
    for (std::size_t i = 0; i < sheets.size() && !failure; ++i) {
        if (holdsCells(qsizetype(i))) {
            holding << names[qsizetype(i)];
            chosen = chosen.value_or(qsizetype(i));
        }
    }
    if (failure)
        return std::nullopt;
    if (holding.size() > 1) {
        failure.set(QStringLiteral("the workbook has %1 sheets that hold cells: %2; choose the chargers' sheet with "
                                   "--sheet NAME")
                        .arg(holding.size()).arg(holding.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return chosen.value_or(0);
}

bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

// What a number format shows a number as: a date, a time, a percentage, or
// a number. Quoted text, escaped characters and bracketed colours and
// conditions say nothing; an elapsed time ([h]:mm) is a time.
CellType numberFormatType(int id, QStringView code)
{
    if (code.isEmpty()) {
        if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return CellType::Date;
        if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
            return CellType::Time;
        return id == 9 || id == 10 ? CellType::Percentage : CellType::Number;
    }
    QString letters;
    bool elapsed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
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
    if (letters.contains(u'y') || letters.contains(u'd') || (letters.contains(u'm') && !letters.contains(u'h')
                                                               && !letters.contains(u's')))
        return CellType::Date;
    if (elapsed || letters.contains(u'h') || letters.contains(u's') || letters.contains(QStringLiteral("am/pm")))
        return CellType::Time;
    return letters.contains(u'%') ? CellType::Percentage : CellType::Number;
}

class XlsxReader {
public:
    XlsxReader(Container &zip, Failure &failure, const RecordSink &sink)
        : zip_(zip), failure_(failure), marks_(failure), table_(failure, sink)
    {
    }

    SheetReading read(SheetChoice &choice)
    {
        std::vector<SheetEntry> sheets;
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
        QString sharedStrings;
        QString styles;
        if (!failure_)
            zip_.readXml(QStringLiteral("xl/_rels/workbook.xml.rels"), Unpacked::Held, [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                        continue;
                    const QString target = partOf(attribute(xml, u"Target"));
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
            if (!targets.contains(sheetIds[i]))
                sheets.erase(sheets.begin() + qsizetype(i));
            else
                sheets[i].part = targets.value(sheetIds[i]);
        }
        if (failure_)
            return table_.finish();
        const std::optional<qsizetype> sheet = chooseSheet(sheets, choice.wanted, [&](qsizetype i) {
            return holdsCells(sheets[std::size_t(i)].part);
        }, failure_);
        if (!sheet)
            return table_.finish();
        choice.chosen = sheets[std::size_t(*sheet)].name;
        if (!sharedStrings.isEmpty())
            zip_.readXml(sharedStrings, Unpacked::Held, [&](QXmlStreamReader &xml) { readStrings(xml); });
        if (!failure_ && !styles.isEmpty() && zip_.has(styles))
            zip_.readXml(styles, Unpacked::Held, [&](QXmlStreamReader &xml) { readStyles(xml); });
        if (!failure_)
            zip_.readXml(sheets[std::size_t(*sheet)].part, Unpacked::Streamed, [&](QXmlStreamReader &xml) { readSheet(xml); });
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
        return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
    }

    // Whether the sheet holds a cell with a value, a text or a formula.
    bool holdsCells(const QString &part)
    {
        bool holds = false;
        zip_.readXml(part, Unpacked::Scanned, [&](QXmlStreamReader &xml) {
            bool inCell = false;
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
            strings_.add(text.text());
        }
    }

    // What each cell format shows a number as.
    void readStyles(QXmlStreamReader &xml)
    {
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
                inCellFormats = true;
            } else if (xml.name() == u"xf" && inCellFormats && formats_.size() < kMostFormats) {
                const int id = attribute(xml, u"numFmtId").toInt();
                formats_.push_back(numberFormatType(id, codes.value(id)));
            }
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
                if (isTrue(attribute(xml, u"hidden")))
                    marks_.hideRows(row, row);
                table_.startRow(row);
                inRow = true;
            } else if (xml.name() == u"c" && inRow) {
                const auto reference = cellReference(attribute(xml, u"r"));
                column = reference && reference->second == row && reference->first > column ? reference->first
                                                                                          : column + 1;
                const QString type = attribute(xml, u"t");
                bool ok = false;
                const qsizetype style = attribute(xml, u"s").toLongLong(&ok);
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
                if (firstOk && lastOk && first >= 1 && first <= last)
                    marks_.hideColumns(first - 1, std::min(last, kMostColumnNumber) - 1);
            } else if (xml.name() == u"mergeCell") {
                const QStringList corners = attribute(xml, u"ref").split(u':');
                const auto from = cellReference(corners.value(0));
                const auto to = cellReference(corners.value(1));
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
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && !inlineText.full()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                inlineText.addElement();
                if (xml.name() == u"v") {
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
        if (inlineText.full()) {
            table_.tooLong(column);
            return {};
        }
        QString text = value;
        if (type == u"inlineStr") {
            text = inlineText.text();
        } else if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= strings_.size()) {
                failure_.set(QStringLiteral("row %1, column %2: the cell names a string the workbook does not hold")
                                 .arg(row).arg(columnLetters(column)));
                return {};
            }
            text = strings_.at(index);
        } else if (type == u"b") {
            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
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

// The columns of a spreadsheet program's sheet, A to XFD: all of them are
// formatted as text, so that a column a user adds keeps what is typed into it
// ("0123456789" stays a key, not the number 123456789).
constexpr qsizetype kSheetColumns = 16'384;
// And its rows, which an .ods file's table must hold for them to be text.
constexpr qint64 kSheetRows = 1'048'576;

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
        // The columns written are wide; every other is text too.
        xml.writeStartElement(QStringLiteral("cols"));
        xml.writeEmptyElement(QStringLiteral("col"));
        xml.writeAttribute(QStringLiteral("min"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("max"), QString::number(width));
        xml.writeAttribute(QStringLiteral("width"), QStringLiteral("24"));
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        if (width < kSheetColumns) {
            xml.writeEmptyElement(QStringLiteral("col"));
            xml.writeAttribute(QStringLiteral("min"), QString::number(width + 1));
            xml.writeAttribute(QStringLiteral("max"), QString::number(kSheetColumns));
            xml.writeAttribute(QStringLiteral("width"), QStringLiteral("9.140625"));  // a sheet's standard width
            xml.writeAttribute(QStringLiteral("style"), QStringLiteral("1"));
        }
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

// `count` empty cells formatted as text, as one element.
void emptyTextCells(QXmlStreamWriter &xml, qsizetype count)
{
    if (count <= 0)
        return;
    xml.writeEmptyElement(kOdsTable, QStringLiteral("table-cell"));
    xml.writeAttribute(kOdsTable, QStringLiteral("style-name"), QStringLiteral("ce1"));
    xml.writeAttribute(kOdsTable, QStringLiteral("number-columns-repeated"), QString::number(count));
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
        xml.writeStartElement(style, QStringLiteral("style"));
        xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("co2"));
        xml.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(style, QStringLiteral("table-column-properties"));
        xml.writeAttribute(style, QStringLiteral("column-width"), QStringLiteral("2.258cm"));  // a sheet's standard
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
        // Every other column of the sheet is text too, in the standard width.
        if (width < kSheetColumns) {
            xml.writeEmptyElement(kOdsTable, QStringLiteral("table-column"));
            xml.writeAttribute(kOdsTable, QStringLiteral("style-name"), QStringLiteral("co2"));
            xml.writeAttribute(kOdsTable, QStringLiteral("number-columns-repeated"), QString::number(kSheetColumns - width));
            xml.writeAttribute(kOdsTable, QStringLiteral("default-cell-style-name"), QStringLiteral("ce1"));
        }
        bool written = true;
        qint64 rowsWritten = 0;
        rows.each([&](const QStringList &row) {
            written = check(row);
            if (!written)
                return false;
            ++rowsWritten;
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
            emptyTextCells(xml, kSheetColumns - row.size());
            xml.writeEndElement();
            return true;
        });
        // LibreOffice gives a cell its column's style only where the table
        // holds the cell: every row is written to the sheet's last column,
        // and the rest of the sheet is one empty row, repeated, so that a
        // cell a user types into anywhere is text too.
        if (written && rowsWritten < kSheetRows) {
            xml.writeStartElement(kOdsTable, QStringLiteral("table-row"));
            xml.writeAttribute(kOdsTable, QStringLiteral("number-rows-repeated"), QString::number(kSheetRows - rowsWritten));
            emptyTextCells(xml, kSheetColumns);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        return written;
    }, {}});
    return parts;
}

SheetReading readWorkbook(QIODevice &file, SheetFormat format, SheetChoice &choice, const RecordSink &sink)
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
        return XlsxReader(zip, failure, sink).read(choice);
    return OdsReader(zip, failure, sink).read(choice);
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
