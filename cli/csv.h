// Comma-separated values as spreadsheets export them: fields separated by
// commas (or by semicolons when the first line uses those and no commas),
// records ended by CR LF, LF or CR; a field in double quotes may hold the
// separator, line breaks and doubled quotes (""). A UTF-8 byte-order mark at
// the start is skipped. The text must be UTF-8.
#pragma once

#include "core/fields.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace cli {

// Far more than any depot: a sheet has a column per answer and one for the
// name, and a row per charger. A larger sheet is refused at the first record
// past these, before it takes the memory of its whole table.
inline constexpr int kMostCsvFields = 64;
inline constexpr int kMostCsvRecords = 100'001;  // the header and 100,000 chargers
// A cell past this is refused where it passes it: no answer's field holds
// more than 32,767 characters, at most three bytes each in UTF-8.
inline constexpr qsizetype kMostCsvCellBytes = 128 * 1024;
// The XML of a workbook's sheet, read a row at a time and never held whole:
// room for the most rows of the most cells, each with its markup and a short
// value, far more than any depot's sheet; a zip bomb is refused at this.
inline constexpr qint64 kMostSheetXmlBytes = qint64(400) * 1024 * 1024;
static_assert(kMostSheetXmlBytes > qint64(kMostCsvRecords) * kMostCsvFields * 64);

// A record's fields as one text and where each ends: a sheet of 100,000
// rows keeps one string a row, not one a cell.
class CsvFields {
public:
    qsizetype size() const { return qsizetype(ends_.size()); }
    QStringView at(qsizetype i) const
    {
        const qsizetype begin = i == 0 ? 0 : ends_[std::size_t(i) - 1];
        return QStringView(text_).sliced(begin, ends_[std::size_t(i)] - begin);
    }
    QString operator[](qsizetype i) const { return at(i).toString(); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i).toString() : QString(); }
    QStringList toList() const;

    CsvFields &operator<<(QStringView field);
    void reserve(qsizetype fields) { ends_.reserve(std::size_t(fields)); }
    void squeeze();  // gives back the room kept for appending

private:
    QString text_;
    std::vector<int> ends_;  // a record holds at most 64 cells of 128 KiB
};

// What a workbook's cell is besides its text: evidence of what the
// spreadsheet made of what was typed into it. A CSV file's fields are text.
enum class CellType : unsigned char {
    Text,
    Number,      // its field holds the number as stored, not as shown
    Percentage,  // stored as a fraction: 50 % is 0.5
    Date,
    Time,
    Boolean,
    Error,
    Formula,     // whatever its result; its field holds the result as stored, if any
};

// A cell that is not text, by its column; such a cell may be empty.
struct TypedCell {
    int column = 0;
    CellType type = CellType::Text;
};

struct CsvRecord {
    int line = 0;           // the line of the file the record begins on
    CsvFields fields;
    std::vector<TypedCell> typed;  // left to right; none in a CSV file
};

struct CsvTable {
    std::vector<CsvRecord> records;  // empty lines are left out
    QString error;                   // empty when the whole text was read
    int errorLine = 0;
};

CsvTable parseCsv(const QByteArray &bytes);

// How a reading record by record ended.
struct SheetReading {
    QString error;  // why the sheet cannot be read; empty when it was read, or stopped
    int errorLine = 0;
    bool stopped = false;  // the source or the sink stopped it
};

// Appends the next piece of a text to `bytes`, none at its end; false stops
// the reading.
using ByteSource = std::function<bool(QByteArray &bytes)>;
// Takes each record as it is read, the header first; false stops the reading.
using RecordSink = std::function<bool(CsvRecord &&record)>;

// Reads a CSV text a piece at a time, never holding more than the record
// being read, and hands on each record; the text must be UTF-8. `consumed`,
// if given, tells how many bytes the records handed on so far took.
SheetReading readCsv(const ByteSource &source, const RecordSink &sink, qint64 *consumed = nullptr);

// Why a sheet is refused at the first record, field or cell past the limits.
QString tooManyRecords();
QString tooManyFields();
QString cellTooLong();

// The remedy for a value that a spreadsheet may have changed as it was typed,
// said alike wherever the sheet shows such a value.
inline constexpr char kRetypeAsText[] = "format the column as Text and type it again";

// What a spreadsheet leaves of a text it took for a long number: the number
// shown in E notation ("1.23456789012346E+017", or Gnumeric's
// "1.23456789012345678903e+25"), its digits lost. Says so, with the remedy,
// when the value of a text field (or a charger's name) looks like that,
// else empty; other fields have rules of their own that refuse it. Only the
// form a spreadsheet writes is taken for it: one digit before the point and
// a signed exponent, so that a hex key such as "1234567e89" is no number.
// `fromCsv`: the sheet was read from CSV, which the spreadsheet rewrites
// each time it opens it, not from an .xlsx or .ods file.
QString numberDamage(const QString &value, FieldKind kind, bool fromCsv);
// Whether numberDamage() would refuse the value.
bool looksCutShort(const QString &value, FieldKind kind);

} // namespace cli

namespace cli {

// A field as written into a comma-separated file: in double quotes, with
// its quotes doubled, when it holds a separator, a quote, a line break or
// blanks at its ends, which the reading above would otherwise change.
QString csvField(const QString &text);
// The same for text in UTF-8, appended to `csv`.
void appendCsvField(QByteArray &csv, QByteArrayView utf8);

// Whether a spreadsheet opening the CSV would take the field for a formula
// or a number and so change it: "=1+1", "+4915112345678", "-x", "@x",
// "007", "1.50", "1e5", a long digit string.
bool spreadsheetWouldChange(QStringView field);
bool spreadsheetWouldChange(QByteArrayView utf8);

} // namespace cli
