#include "sheets/csv_writing.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace cli {

namespace {

// Whether the character that starts at `at` in `utf8` is a blank.
bool spaceAt(QByteArrayView utf8, qsizetype at)
{
    const uchar lead = uchar(utf8[at]);
    if (lead < 0x80)
        return QChar::isSpace(lead);
    qsizetype end = at + 1;
    while (end < utf8.size() && (uchar(utf8[end]) & 0xc0) == 0x80)
        ++end;
    const QString character = QString::fromUtf8(utf8.sliced(at, end - at));
    return character.size() == 1 && character.front().isSpace();
}

// Where the last character of `utf8` starts.
qsizetype lastCharacterAt(QByteArrayView utf8)
{
    qsizetype at = utf8.size() - 1;
    while (at > 0 && utf8.size() - at < 4 && (uchar(utf8[at]) & 0xc0) == 0x80)
        --at;
    return at;
}

template <typename Text>
bool wouldChange(Text field)
{
    if (field.isEmpty())
        return false;
    const auto first = field.front();
    if (first == '=' || first == '+' || first == '-' || first == '@')
        return true;  // a formula, or a signed number
    // From 12 digits on, a number is shown, and exported, in E notation.
    constexpr qsizetype kLongDigits = 12;
    const qsizetype size = field.size();
    const auto digitsFrom = [&](qsizetype at) {
        while (at < size && field[at] >= '0' && field[at] <= '9')
            ++at;
        return at;
    };
    const qsizetype wholeEnd = digitsFrom(0);
    if (wholeEnd == size)  // digits alone
        return (size > 1 && field.front() == '0') || size >= kLongDigits;
    qsizetype at = wholeEnd;
    const bool dot = field[at] == '.';
    const qsizetype fractionEnd = dot ? digitsFrom(at + 1) : at;
    const bool fraction = fractionEnd > at + 1;
    if (dot && fraction && fractionEnd == size)  // a decimal
        return field.back() == '0' || (wholeEnd > 1 && field.front() == '0') || size > kLongDigits;
    // E notation: a mantissa with digits after its point, if it has one
    if (!(dot ? fraction : wholeEnd > 0))
        return false;
    at = fractionEnd;
    if (at == size || (field[at] != 'e' && field[at] != 'E'))
        return false;
    ++at;
    if (at < size && (field[at] == '+' || field[at] == '-'))
        ++at;
    return at < size && digitsFrom(at) == size;
}

} // namespace

void appendCsvField(QByteArray &csv, QByteArrayView utf8)
{
    const bool trimmed = utf8.isEmpty() || (!spaceAt(utf8, 0) && !spaceAt(utf8, lastCharacterAt(utf8)));
    const bool plain = trimmed && std::none_of(utf8.begin(), utf8.end(), [](char c) {
        return c == ',' || c == ';' || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
        csv += utf8;
        return;
    }
    csv += '"';
    for (const char c : utf8) {
        if (c == '"')
            csv += '"';
        csv += c;
    }
    csv += '"';
}

QString csvField(const QString &text)
{
    QByteArray field;
    appendCsvField(field, text.toUtf8());
    return QString::fromUtf8(field);
}

bool spreadsheetWouldChange(QStringView field)
{
    return wouldChange(field);
}

bool spreadsheetWouldChange(QByteArrayView utf8)
{
    return wouldChange(utf8);
}

} // namespace cli
