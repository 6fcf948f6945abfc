// toAnsi on arbitrary text: one byte per code point; ASCII unchanged; every
// other byte is the Windows-1252 byte of its code point, or '?' exactly when
// the code page has no byte for it.
#include "platform/convert.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Windows-1252 bytes 0x80..0x9F as code points; 0 for the five unassigned ones.
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t decode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

bool representable(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return true;
    for (const char32_t assigned : kHigh) {
        if (assigned != 0 && assigned == codePoint)
            return true;
    }
    return false;
}

void check(const QString &text)
{
    const QByteArray ansi = toAnsi(text);
    const QList<uint> codePoints = text.toUcs4();
    if (ansi.size() != codePoints.size())
        std::abort();
    for (qsizetype i = 0; i < ansi.size(); ++i) {
        const auto byte = static_cast<unsigned char>(ansi[i]);
        const auto codePoint = char32_t(codePoints[i]);
        if (codePoint < 0x80 && byte != codePoint)
            std::abort();  // ASCII must pass unchanged
        if (byte == '?') {
            if (codePoint != u'?' && representable(codePoint))
                std::abort();  // replaced a character the code page holds
        } else if (decode(byte) != codePoint) {
            std::abort();  // wrong byte
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    return 0;
}
