/*
 * Judges a typed value by its field's rules and, separately, a text's characters by what the
 * configuration file can hold. judgeValue chooses the checks by the field's kind and hands
 * addresses to judgeAddress, which repeats the digit checks for each octet. Since it does not look
 * at the characters of a Text field, such a value needs judgeCharacters as well. Both return a
 * fault code, with a position where one applies, and leave the wording to others; characterProblem
 * supplies it for character faults.
 */
#include "core/value_rules.h"

#include "core/spelling.h"
#include "platform/convert.h"

#include <algorithm>

bool allDigits(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

// Outside the range the field's guard warns of, for digits alone. Leading
// zeros do not count: "00080" is 80.
bool aboveMost(const FieldRules &field, QStringView digits)
{
    // The last digit stays even if it is a zero, so "000" is read as "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    // More than nine digits without leading zeros count as too high unconverted. What remains is
    // at most 999999999, so the sum below cannot overflow.
    if (digits.size() > 9)
        return true;
    qint64 number = 0;
    for (const QChar digit : digits)
        number = number * 10 + (digit.unicode() - u'0');
    return guardWarns(field, number);
}

ValueVerdict judgeAddress(const FieldRules &field, QStringView value)
{
    // Exactly three dots guarantee the four parts the loop takes. "1.2.3" fails here, while
    // "1..2.3" passes and is reported as an empty octet at index 1.
    if (std::count(value.cbegin(), value.cend(), u'.') != 3)
        return {ValueFault::NotFourOctets};
    ValueVerdict firstAbove;
    auto start = value.cbegin();
    for (qsizetype at = 0; at < 4; ++at) {
        const auto dot = std::find(start, value.cend(), u'.');
        const QStringView octet(start, dot);
        // Steps over the dot, but adds nothing after the last octet, where `dot` is the end and
        // must not be passed.
        start = dot + (dot != value.cend());
        if (octet.isEmpty())
            return {ValueFault::OctetEmpty, at};
        if (!allDigits(octet))
            return {ValueFault::OctetNotDigits, at};
        if (octet.size() > field.maxLength)
            return {ValueFault::OctetTooLong, at};
        // Only remembered, not returned, because a malformed octet further on matters more: with
        // octets of up to three digits, "300.1.x.1" gives OctetNotDigits at 2, not OctetAbove255
        // at 0.
        if (firstAbove.fault == ValueFault::None && aboveMost(field, octet))
            firstAbove = {ValueFault::OctetAbove255, at};
    }
    return firstAbove;
}

} // namespace

ValueVerdict judgeValue(const FieldRules &field, QStringView value)
{
    switch (field.kind) {
    case FieldKind::Text:
        if (value.size() > field.maxLength)
            return {ValueFault::TooLong};
        return {};
    case FieldKind::Digits:
        if (value.size() > field.maxLength)
            return {ValueFault::TooLong};
        // Must come before aboveMost, which turns each character into a digit by subtraction and
        // would make a meaningless number of a letter.
        if (!allDigits(value))
            return {ValueFault::NotDigits};
        if (aboveMost(field, value))
            return {ValueFault::AboveMost};
        return {};
    case FieldKind::Address:
        return judgeAddress(field, value);
    case FieldKind::Tick:
    case FieldKind::Choice:
    case FieldKind::TickedChoice:
        break;
    }
    return {};
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

QString codePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

CharacterVerdict judgeCharacters(QStringView text, bool asPasted)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t c = text[at].unicode();
        // ASCII is the common case: printable, and the same in Windows-1252.
        if (c >= 0x20 && c < 0x7F)
            continue;
        // A pair is joined into its code point. A lone half becomes U+FFFD, so the verdict carries
        // a character that can be put into a message.
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[at + 1].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        if (isControlCharacter(c)) {
            // The test against 0x80 refuses C1 characters in both modes; `asPasted` can only spare
            // those below it.
            const bool kept = asPasted && !endsPastedText(c) && c < 0x80;
            if (!kept)
                return {CharacterFault::Control, c, at};
        } else if (!inWindows1252(c)) {
            return {CharacterFault::NotWindows1252, c, at};
        }
        // A character beyond 0xFFFF took two units, so its second half is skipped. A fault returns
        // before this, leaving `at` on the first half.
        if (c > 0xFFFF)
            ++at;
    }
    return {};
}

QString characterProblem(const CharacterVerdict &verdict, const QString &named)
{
    switch (verdict.fault) {
    case CharacterFault::None:
        break;
    case CharacterFault::Control:
        return QStringLiteral("holds a control character (%1)")
            .arg(named.isEmpty() ? codePointName(verdict.character) : named);
    case CharacterFault::NotWindows1252:
        return QStringLiteral("\"%1\" cannot be written in the configuration file's character set (Windows-1252)")
            .arg(shownValue(QString::fromUcs4(&verdict.character, 1)));
    }
    return {};
}
