/*
 * Converts decimal text to int, QString to and from Windows-1252 bytes, and finds where a byte
 * sequence stops being UTF-8. Both code page directions and the representability test rest on one
 * table for bytes 0x80 to 0x9F, so they agree with each other. Malformed integers throw,
 * characters without a byte become '?', and bad UTF-8 is reported by position. No state is kept
 * between calls.
 */
#include "platform/convert.h"

#include <QList>

#include <algorithm>
#include <array>
#include <limits>

EConvertError::EConvertError(const QString &text)
    : std::runtime_error(("''" + text + "'' is not a valid integer value").toStdString())
{
}

int StrToInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign both end here, since no digit is left to read.
    if (i == text.size())
        throw EConvertError(text);
    // Accumulate as a negative number so that INT_MIN is reachable.
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw EConvertError(text);
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps value at 2147483648 or less before the next
        // multiplication, so input of any length cannot overflow long long. The bound is one above
        // INT_MAX to let the magnitude of INT_MIN through.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            throw EConvertError(text);
    }
    if (negative)
        value = -value;
    // Only 2147483648 without a minus can fail here; "-2147483648" was negated above and fits.
    if (value > std::numeric_limits<int>::max())
        throw EConvertError(text);
    return static_cast<int>(value);
}

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // The index gives the byte: U+20AC is entry 0, hence 0x80. Code points U+0080 to U+009F match
    // no entry and become '?'.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}
} // namespace

bool inWindows1252(char32_t codePoint)
{
    // A real question mark also converts to '?', so it is tested apart from the failure result.
    return codePoint == U'?' || toCp1252(codePoint) != '?';
}

QString fromAnsi(QByteArrayView bytes)
{
    // A code unit per byte, written in place: a depot's files are read by the thousand.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool high = byte >= 0x80 && byte < 0xA0 && kCp1252High[byte - 0x80] != 0;
        *out++ = QChar(high ? kCp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QByteArray toAnsi(const QString &text)
{
    // ASCII is the same in Windows-1252: the common case, without a copy per code point.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4() joins surrogate pairs, so a character beyond 16 bits yields one '?', not two.
    for (const char32_t codePoint : text.toUcs4())
        bytes.append(toCp1252(codePoint));
    return bytes;
}

// Malformed sequences, overlong forms, surrogates and code points past
// U+10FFFF are no UTF-8.
qsizetype firstNonUtf8Byte(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // overlong
            else if (lead == 0xED)
                high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;  // overlong
            else if (lead == 0xF4)
                high = 0x8F;  // past U+10FFFF
        } else {
            // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a
            // sequence.
            return i;
        }
        if (i + length > size)
            return i;
        // The narrowed range applies to the second byte alone. Failures return the lead's
        // position: 41 E2 82 41 gives 1, not 3.
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (data[i + k] < 0x80 || data[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}
