// Text conversions the wizard inherits from its Windows run-time: the decimal
// string-to-integer conversion and the 8-bit ANSI code page (Windows-1252).
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Raised by StrToInt for text that is not a decimal 32-bit integer. Its
// message is the run-time's own: ''text'' is not a valid integer value
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &text);
    QString message() const { return QString::fromUtf8(what()); }
};

// Decimal conversion: an optional sign and one or more digits, nothing else
// (no blanks). Throws EConvertError for empty text, text that is no number
// and values outside the signed 32-bit range.
int StrToInt(const QString &text);

// Converts to Windows-1252: ASCII unchanged, '?' for every character the code
// page cannot represent (one '?' per code point).
QByteArray toAnsi(const QString &text);

// Whether toAnsi() writes the character as itself rather than as '?'.
bool inWindows1252(char32_t codePoint);

// Reads Windows-1252, from the same table: the reverse of toAnsi() for every
// byte the code page assigns. The five bytes it leaves unassigned read as the
// control characters of the same number.
QString fromAnsi(QByteArrayView bytes);

// Where text pasted into a single-line edit ends: at a line break, which
// would end the line, and at a NUL, where the run-time's clipboard text ends.
constexpr bool endsPastedText(char32_t c)
{
    return c == u'\r' || c == u'\n' || c == 0;
}

// The UTF-8 byte-order mark, which Windows editors put before UTF-8 text.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Where the first byte that is not UTF-8 stands, or -1 when all of it is.
qsizetype firstNonUtf8Byte(QByteArrayView bytes);
