// StrToInt on arbitrary text: it returns exactly the value of an optional sign
// and decimal digits within the signed 32-bit range, and for every other text
// throws EConvertError with the run-time's message.
#include "platform/convert.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// The reference: sign, then at least one ASCII digit, nothing else.
std::optional<int> decimalValue(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > 1LL << 32)
            magnitude = 1LL << 32;  // far out of range either way; keeps the sum small
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

void check(const QString &text)
{
    const std::optional<int> expected = decimalValue(text);
    try {
        const int value = StrToInt(text);
        if (!expected || *expected != value)
            std::abort();  // accepted what is no 32-bit decimal, or misread it
    } catch (const EConvertError &error) {
        if (expected)
            std::abort();  // refused a valid number
        // The message travels as UTF-8 through std::exception::what(), which
        // ends at a NUL and cannot carry a lone surrogate: compare the rest.
        const bool travels = !text.contains(QChar(0)) && QString::fromUtf8(text.toUtf8()) == text;
        if (travels && error.message() != "''" + text + "'' is not a valid integer value")
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(bytes, qsizetype(size)));
    // Raw UTF-16 as well, lone surrogates included.
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    return 0;
}
