// Comma-separated values as spreadsheets export them: fields separated by
// commas (or by semicolons when the first line uses those and no commas),
// records ended by CR LF, LF or CR; a field in double quotes may hold the
// separator, line breaks and doubled quotes (""). A UTF-8 byte-order mark at
// the start is skipped. The text must be UTF-8.
#pragma once

#include "sheets/cell_values.h"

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
// A sheet's file, and the text of a workbook's cells: a CSV file is held
// whole while it is read, so that also a device or an endless pipe takes no
// more memory than this before it is refused.
inline constexpr qint64 kMostSheetBytes = qint64(64) * 1024 * 1024;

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

} // namespace cli
