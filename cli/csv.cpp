/*
 * Splits CSV text into records and, in the other direction, quotes fields for writing and tells
 * which ones a spreadsheet would alter. parseCsv() runs a Reader once over the bytes: it picks the
 * separator from the first line, then readRecord() takes one field at a time through readPlain()
 * or readQuoted(). These share the position, the line number and the table. The first fail() sets
 * the table's error, which ends the loop and leaves the records read so far in place.
 */
#include "cli/csv.h"

#include "cli/text_input.h"

#include <QRegularExpression>

#include <algorithm>

namespace cli {

namespace {

constexpr char kQuote = '"';

// Semicolons separate the fields when the first line has some and no comma
// outside quotes; commas otherwise.
char separatorOf(const QByteArray &bytes, qsizetype from)
{
    // A doubled quote flips this twice and so changes nothing. One comma outside quotes settles
    // the matter at once: a;b,c is split at the comma, while "x,y";z is split at the semicolon.
    bool quoted = false;
    bool semicolon = false;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == kQuote)
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            return ',';
        else if (!quoted && c == ';')
            semicolon = true;
    }
    return semicolon ? ';' : ',';
}

// Holds the bytes by reference, so they must outlive it, and gives its table away in read(), so it
// serves for one reading.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes) {}

    CsvTable read()
    {
        const qsizetype start = bytes_.startsWith(kUtf8Bom) ? 3 : 0;
        pos_ = start;
        separator_ = separatorOf(bytes_, start);
        while (pos_ < bytes_.size() && table_.error.isEmpty())
            readRecord();
        return std::move(table_);
    }

private:
    void fail(const QString &message, int line)
    {
        table_.error = message;
        table_.errorLine = line;
    }

    bool failTooLong(int line)
    {
        fail(QStringLiteral("a cell longer than %1 KiB, far more than any answer; refused")
                 .arg(kMostCsvCellBytes / 1024),
             line);
        return false;
    }

    bool atLineBreak() const { return bytes_[pos_] == '\n' || bytes_[pos_] == '\r'; }

    void skipLineBreak()
    {
        // CR LF is one line break, so the CR is passed here and the LF below.
        if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    void readRecord()
    {
        if (table_.records.size() == std::size_t(kMostCsvRecords)) {
            fail(tooManyRecords(), line_);
            return;
        }
        CsvRecord record;
        // Taken before the fields, as a quoted field may carry line_ further down.
        record.line = line_;
        // Rows mostly have as many fields as the header.
        const qsizetype expected = table_.records.empty() ? 0 : table_.records.front().fields.size();
        record.fields.reserve(expected);
        bool anyQuoted = false;
        // At the start of each turn pos_ is inside the text: read() sees to it for the first
        // field, the check after the separator for later ones.
        for (;;) {
            QByteArray field;
            if (bytes_[pos_] == kQuote) {
                anyQuoted = true;
                if (!readQuoted(field))
                    return;
            } else if (!readPlain(field)) {
                return;
            }
            if (record.fields.size() == kMostCsvFields) {
                fail(tooManyFields(), record.line);
                return;
            }
            record.fields << QString::fromUtf8(field);
            if (pos_ >= bytes_.size())
                break;
            if (atLineBreak()) {
                skipLineBreak();
                break;
            }
            ++pos_;  // the separator
            // The text a,b, has three fields; without this check the loop would look at a byte
            // past the end.
            if (pos_ >= bytes_.size()) {  // a separator ends the text: one more empty field
                record.fields << QStringView();
                break;
            }
        }
        record.fields.squeeze();
        // A blank line is dropped, yet a line holding only "" stays as a record with one empty
        // field.
        const bool emptyLine = record.fields.size() == 1 && record.fields.at(0).isEmpty() && !anyQuoted;
        if (!emptyLine)
            table_.records.push_back(std::move(record));
    }

    bool readPlain(QByteArray &field)
    {
        const qsizetype begin = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != separator_ && !atLineBreak()) {
            if (bytes_[pos_] == kQuote) {
                fail(QStringLiteral("a double quote inside a field that does not begin with one; "
                                    "put the whole field in quotes and double the quote inside"),
                     line_);
                return false;
            }
            // A cell of exactly 131072 bytes passes; one byte more is refused.
            if (++pos_ - begin > kMostCsvCellBytes)
                return failTooLong(line_);
        }
        field = bytes_.mid(begin, pos_ - begin);
        return true;
    }

    bool readQuoted(QByteArray &field)
    {
        const int opened = line_;
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= bytes_.size()) {
                fail(QStringLiteral("the quoted field that begins on line %1 is never closed").arg(opened),
                     opened);
                return false;
            }
            const char c = bytes_[pos_];
            if (c == kQuote) {
                // Two quotes in a row stand for one: "a""b" in the text becomes a"b, and the field
                // goes on.
                if (pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == kQuote) {
                    field.append(kQuote);
                    if (field.size() > kMostCsvCellBytes)
                        return failTooLong(opened);
                    pos_ += 2;
                    continue;
                }
                ++pos_;  // the closing quote
                break;
            }
            // In a CR LF the LF does the counting, so the pair moves the line number once.
            if (c == '\n' || (c == '\r' && !(pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n')))
                ++line_;
            field.append(c);
            if (field.size() > kMostCsvCellBytes)
                return failTooLong(opened);
            ++pos_;
        }
        if (pos_ < bytes_.size() && bytes_[pos_] != separator_ && !atLineBreak()) {
            fail(QStringLiteral("text after the closing quote of a field; a quote inside a quoted "
                                "field is written twice (\"\")"),
                 line_);
            return false;
        }
        return true;
    }

    const QByteArray &bytes_;
    qsizetype pos_ = 0;
    int line_ = 1;
    char separator_ = ',';
    CsvTable table_;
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

// Keeps only where each field ends: ab, an empty field and c give the text abc with the ends 2, 2
// and 3, so the empty one keeps its place.
CsvFields &CsvFields::operator<<(QStringView field)
{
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
    return QStringLiteral("more than %1 chargers: a sheet holds at most %1 rows below its header").arg(kMostCsvRecords - 1);
}

QString tooManyFields()
{
    return QStringLiteral("more than %1 fields in one row; a sheet has a column per answer and one for the name")
        .arg(kMostCsvFields);
}

CsvTable parseCsv(const QByteArray &bytes)
{
    return Reader(bytes).read();
}

QString numberDamage(const QString &value, FieldKind kind)
{
    // One digit before the point or comma and a signed exponent: 1.5E+10 and 1,5E+10 match, 12E+3
    // and 1.5E10 do not. Built once, on first use.
    static const QRegularExpression eNotation(QStringLiteral("^[+-]?[0-9]([.,][0-9]+)?E[+-][0-9]{1,3}$"));
    if (kind != FieldKind::Text || !eNotation.match(value).hasMatch())
        return {};
    return QStringLiteral("a number in E notation, as a spreadsheet shows a long number it took the text for: "
                          "its digits are lost; keep the sheet as .xlsx or .ods "
                          "(oskel-wizard --to-fleet DEPOT --output depot.xlsx), or import the column as Text");
}

} // namespace cli

namespace cli {

QString csvField(const QString &text)
{
    // A semicolon calls for quotes too: separatorOf() would take it for the separator if the first
    // line had no comma outside quotes. The text 5" a is written as "5"" a".
    const bool plain = text.trimmed() == text
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
               return c == u',' || c == u';' || c == u'"' || c == u'\r' || c == u'\n';
           });
    if (plain)
        return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

bool spreadsheetWouldChange(const QString &field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@')
        return true;  // a formula, or a signed number
    // From 12 digits on, a number is shown, and exported, in E notation.
    constexpr qsizetype kLongDigits = 12;
    const qsizetype size = field.size();
    // Gives the first position from `at` on that holds no digit 0 to 9, which may be the end.
    const auto digitsFrom = [&](qsizetype at) {
        while (at < size && field[at] >= u'0' && field[at] <= u'9')
            ++at;
        return at;
    };
    const qsizetype wholeEnd = digitsFrom(0);
    // 007 would lose its zeros, and 12 digits or more their form, while a single 0 stays as it is.
    if (wholeEnd == size)  // digits alone
        return (size > 1 && field.front() == u'0') || size >= kLongDigits;
    qsizetype at = wholeEnd;
    const bool dot = field[at] == u'.';
    const qsizetype fractionEnd = dot ? digitsFrom(at + 1) : at;
    const bool fraction = fractionEnd > at + 1;
    // 1.50 would lose its last zero and 01.5 its first. The size includes the point, so
    // 123456789.12 with its 12 characters passes and a longer one does not.
    if (dot && fraction && fractionEnd == size)  // a decimal
        return field.endsWith(u'0') || (wholeEnd > 1 && field.front() == u'0') || size > kLongDigits;
    // E notation: a mantissa with digits after its point, if it has one
    if (!(dot ? fraction : wholeEnd > 0))
        return false;
    // 1e5 stops at the e and its remaining digits reach the end, so it would change. 1.2.3 stops
    // at its second point and 1e has no exponent, so neither counts.
    at = fractionEnd;
    if (at == size || (field[at] != u'e' && field[at] != u'E'))
        return false;
    ++at;
    if (at < size && (field[at] == u'+' || field[at] == u'-'))
        ++at;
    return at < size && digitsFrom(at) == size;
}

} // namespace cli
