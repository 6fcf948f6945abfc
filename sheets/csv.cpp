/*
 * Reads CSV text piece by piece from a source and hands each finished record to a sink, so the
 * whole text need not be in memory. The separator is settled on the first line before any field is
 * read; then each field is collected, checked as UTF-8 and added to its record. Buffer, position
 * and line number are shared by all the reading steps, and reading on may shift the buffer. The
 * first error, or a stop by source or sink, ends the reading. The in-memory parser runs the same
 * reader over one piece.
 */
#include "sheets/csv.h"

#include "platform/convert.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace cli {

namespace {

constexpr char kQuote = '"';

// A header line longer than this holds a cell or a field count past the
// limits, which the reading refuses anyway.
constexpr qsizetype kMostHeaderScan = kMostCsvFields * (kMostCsvCellBytes + 3);

// Semicolons separate the fields when the first line has some and no comma
// outside quotes; commas otherwise. Looked for as the first line comes in.
class SeparatorScan {
public:
    // Scans the bytes from where it stopped; the separator once it is known.
    std::optional<char> scan(const QByteArray &bytes, bool atEnd)
    {
        for (; at_ < bytes.size(); ++at_) {
            const char c = bytes[at_];
            // A doubled quote flips the state twice and so leaves it as it was; separators and
            // line breaks inside quotes do not count.
            if (c == kQuote)
                quoted_ = !quoted_;
            else if (!quoted_ && (c == '\n' || c == '\r'))
                return decided();
            else if (!quoted_ && c == ',')
                return ',';
            else if (!quoted_ && c == ';')
                semicolon_ = true;
        }
        // A text without a line break is decided at its end, and an overlong first line at the
        // limit, so that the buffer does not grow without bound.
        if (atEnd || at_ > kMostHeaderScan)
            return decided();
        return std::nullopt;
    }
    void skip(qsizetype bytes) { at_ += bytes; }

private:
    char decided() const { return semicolon_ ? ';' : ','; }
    // An index into the reader's buffer, right only while nothing is removed from the buffer's
    // front.
    qsizetype at_ = 0;
    bool quoted_ = false;
    bool semicolon_ = false;
};

class Reader {
public:
    // Source and sink are kept by reference and must outlive the reader; consumed may be null.
    Reader(const ByteSource &source, const RecordSink &sink, qint64 *consumed)
        : source_(source), sink_(sink), consumed_(consumed)
    {
    }

    SheetReading read()
    {
        constexpr qsizetype kBomBytes = sizeof(kUtf8Bom) - 1;
        // The byte order mark may come split over several pieces, so its full length is gathered
        // before the comparison. A shorter text simply ends the loop.
        while (buffer_.size() < kBomBytes && more()) {
        }
        const qsizetype start = buffer_.startsWith(kUtf8Bom) ? kBomBytes : 0;
        // The first line is held until its separator is known (nothing is let go before pos_ moves).
        SeparatorScan scan;
        scan.skip(start);
        for (;;) {
            // The loop ends even without a line break: once more() meets the end it sets end_, and
            // the next scan must decide.
            if (const std::optional<char> separator = scan.scan(buffer_, end_)) {
                separator_ = *separator;
                break;
            }
            more();
        }
        pos_ = start;
        while (!outcome_.stopped && outcome_.error.isEmpty() && available(0))
            readRecord();
        return std::move(outcome_);
    }

private:
    // One more piece of the text after what is held; false at its end. What
    // was read before the current position is let go.
    bool more()
    {
        if (end_)
            return false;
        // Moves the removed bytes into letGo_, so that letGo_ + pos_ stays the offset in the whole
        // text. With 64 bytes held and pos_ at 40, 24 bytes remain, letGo_ grows by 40 and pos_
        // becomes 0. An index into the buffer saved before this call is no longer right after it.
        if (pos_ > 0 && buffer_.size() > 0) {
            letGo_ += pos_;
            buffer_.remove(0, pos_);
            pos_ = 0;
        }
        const qsizetype held = buffer_.size();
        // The source appends to the buffer. False from it means stop, while true with nothing
        // appended means the end of the text.
        if (!source_(buffer_)) {
            outcome_.stopped = true;
            end_ = true;
            return false;
        }
        end_ = buffer_.size() == held;
        return !end_;
    }

    // Whether the byte `ahead` of the current one is there, reading on for it.
    bool available(qsizetype ahead)
    {
        // Looped because a piece may be shorter than needed; the sum is taken anew each time, as
        // more() may move pos_.
        while (pos_ + ahead >= buffer_.size()) {
            if (!more())
                return false;
        }
        return true;
    }

    // Does no reading of its own: the byte must be known to be held, as after available().
    char at(qsizetype ahead = 0) const { return buffer_[pos_ + ahead]; }

    void fail(const QString &message, int line)
    {
        if (outcome_.error.isEmpty() && !outcome_.stopped) {  // a text cut short is no fault of its own
            outcome_.error = message;
            outcome_.errorLine = line;
        }
    }

    bool failTooLong(int line)
    {
        fail(cellTooLong(), line);
        return false;
    }

    bool atLineBreak() const { return at() == '\n' || at() == '\r'; }

    void skipLineBreak()
    {
        // Looking ahead with available() joins a CR at the end of one piece to the LF that starts
        // the next, so the pair counts as one line.
        if (at() == '\r' && available(1) && at(1) == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    // A field's bytes as text; its line the one the field begins on.
    bool addField(CsvRecord &record, const QByteArray &field, int line)
    {
        if (const qsizetype bad = firstNonUtf8Byte(field); bad >= 0) {
            const QByteArrayView before = QByteArrayView(field).first(bad);
            // Finds the line of the bad byte within a field of several lines. Each CRLF is counted
            // once as LF and once as CR, hence the subtraction: one CRLF and one lone LF before it
            // give 2 + 1 - 1 = 2 breaks.
            const int breaks = int(before.count('\n') + before.count('\r') - before.count("\r\n"));
            fail(QStringLiteral("not UTF-8 text; export the sheet as \"CSV UTF-8\""), line + breaks);
            return false;
        }
        // Checked before the field is added, so a record never holds more than the limit.
        if (record.fields.size() == kMostCsvFields) {
            fail(tooManyFields(), record.line);
            return false;
        }
        record.fields << QString::fromUtf8(field);
        return true;
    }

    void readRecord()
    {
        // The header is one of the records counted; blank lines are not.
        if (records_ == kMostCsvRecords) {
            fail(tooManyRecords(), line_);
            return;
        }
        CsvRecord record;
        record.line = line_;
        // Rows mostly have as many fields as the header.
        record.fields.reserve(headerWidth_);
        bool anyQuoted = false;
        for (;;) {
            QByteArray field;
            // Kept from before the field is read, as a quoted field can move line_ on.
            const int line = line_;
            if (at() == kQuote) {
                anyQuoted = true;
                if (!readQuoted(field))
                    return;
            } else if (!readPlain(field)) {
                return;
            }
            if (!addField(record, field, line))
                return;
            // The last record needs no line break after it.
            if (!available(0))
                break;
            if (atLineBreak()) {
                skipLineBreak();
                break;
            }
            ++pos_;  // the separator
            if (!available(0)) {  // a separator ends the text: one more empty field, counted as any
                if (!addField(record, {}, line_))
                    return;
                break;
            }
        }
        if (outcome_.stopped)
            return;  // the text was cut short
        record.fields.squeeze();
        // A blank line gives one empty unquoted field and is skipped. A line holding only a pair
        // of quotes gives the same field but was written on purpose, so it is passed on as a
        // record.
        const bool emptyLine = record.fields.size() == 1 && record.fields.at(0).isEmpty() && !anyQuoted;
        if (emptyLine)
            return;
        if (records_++ == 0)
            headerWidth_ = record.fields.size();
        // Set before the sink is called, so that the sink can already see how far the text has
        // been used, this record and its line break included.
        if (consumed_)
            *consumed_ = letGo_ + pos_;
        if (!sink_(std::move(record)))
            outcome_.stopped = true;
    }

    bool readPlain(QByteArray &field)
    {
        for (;;) {
            const qsizetype begin = pos_;
            // Finds a whole run of plain bytes first, to copy it in one go.
            while (pos_ < buffer_.size() && at() != separator_ && !atLineBreak()) {
                if (at() == kQuote) {
                    fail(QStringLiteral("a double quote inside a field that does not begin with one; "
                                        "put the whole field in quotes and double the quote inside"),
                         line_);
                    return false;
                }
                ++pos_;
            }
            // The run must be copied before more() is called below, which removes the bytes before
            // pos_ from the buffer.
            field.append(buffer_.constData() + begin, pos_ - begin);
            if (field.size() > kMostCsvCellBytes)
                return failTooLong(line_);
            // A byte still held here is the separator or line break that ended the field; with
            // none held, the field goes on in the next piece unless the text is over.
            if (pos_ < buffer_.size() || !more())
                return true;
        }
    }

    bool readQuoted(QByteArray &field)
    {
        // A missing closing quote can swallow the rest of the text, so errors of length and of
        // closing name the line where the field began.
        const int opened = line_;
        ++pos_;  // the opening quote
        for (;;) {
            if (!available(0)) {
                fail(QStringLiteral("the quoted field that begins on line %1 is never closed").arg(opened),
                     opened);
                return false;
            }
            const char c = at();
            if (c == kQuote) {
                // Two quotes in a row stand for one: a""b inside quotes is read as a"b. The second
                // may lie in the next piece, hence available().
                if (available(1) && at(1) == kQuote) {
                    field.append(kQuote);
                    if (field.size() > kMostCsvCellBytes)
                        return failTooLong(opened);
                    pos_ += 2;
                    continue;
                }
                ++pos_;  // the closing quote
                break;
            }
            // The CR of a CRLF is not counted, as its LF will be. The break itself is kept in the
            // field as it stands.
            if (c == '\n' || (c == '\r' && !(available(1) && at(1) == '\n')))
                ++line_;
            field.append(c);
            if (field.size() > kMostCsvCellBytes)
                return failTooLong(opened);
            ++pos_;
        }
        if (available(0) && at() != separator_ && !atLineBreak()) {
            fail(QStringLiteral("text after the closing quote of a field; a quote inside a quoted "
                                "field is written twice (\"\")"),
                 line_);
            return false;
        }
        return true;
    }

    const ByteSource &source_;
    const RecordSink &sink_;
    qint64 *consumed_;
    QByteArray buffer_;
    qint64 letGo_ = 0;  // bytes before the buffer's first
    qsizetype pos_ = 0;
    bool end_ = false;
    int line_ = 1;
    int records_ = 0;
    qsizetype headerWidth_ = 0;
    char separator_ = ',';
    SheetReading outcome_;
};

} // namespace

QStringList CsvFields::toList() const
{
    QStringList fields;
    fields.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        fields << at(i).toString();
    return fields;
}

CsvFields &CsvFields::operator<<(QStringView field)
{
    // All fields share one string, and ends_ records its length after each. Adding ab, an empty
    // field and c gives the text abc with the ends 2, 2 and 3.
    text_ += field;
    ends_.push_back(int(text_.size()));
    return *this;
}

void CsvFields::squeeze()
{
    text_.squeeze();
    ends_.shrink_to_fit();
}

QString tooManyRecords()
{
    // One less than the record limit, since the header takes up one record.
    return QStringLiteral("more than %1 chargers: a sheet holds at most %1 rows below its header").arg(kMostCsvRecords - 1);
}

QString cellTooLong()
{
    return QStringLiteral("a cell longer than %1 KiB, far more than any answer; refused").arg(kMostCsvCellBytes / 1024);
}

QString tooManyFields()
{
    return QStringLiteral("more than %1 fields in one row; a sheet has a column per answer and one for the name")
        .arg(kMostCsvFields);
}

SheetReading readCsv(const ByteSource &source, const RecordSink &sink, qint64 *consumed)
{
    return Reader(source, sink, consumed).read();
}

// Records passed on before an error stay in the table, so the caller must look at the error as
// well as at the records.
CsvTable parseCsv(const QByteArray &bytes)
{
    CsvTable table;
    bool given = false;
    const SheetReading reading = readCsv(
        [&](QByteArray &buffer) {
            // The bytes are given on the first call only; a later call appends nothing, which the
            // reader takes for the end.
            if (!std::exchange(given, true))
                buffer += bytes;
            return true;
        },
        [&](CsvRecord &&record) {
            table.records.push_back(std::move(record));
            return true;
        });
    table.error = reading.error;
    table.errorLine = reading.errorLine;
    return table;
}

} // namespace cli
