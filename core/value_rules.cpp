#include "core/value_rules.h"

#include <algorithm>

bool allDigits(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

// Outside the range the field's guard warns of. Leading zeros do not
// count: "00080" is 80.
bool aboveMost(const FieldRules &field, QStringView digits)
{
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    return digits.size() > 9 || guardWarns(field, digits.toInt());
}

ValueVerdict judgeAddress(const FieldRules &field, QStringView value)
{
    if (value.count(u'.') != 3)
        return {ValueFault::NotFourOctets};
    ValueVerdict firstAbove;
    for (qsizetype at = 0, start = 0; at < 4; ++at) {
        const qsizetype dot = at < 3 ? value.indexOf(u'.', start) : value.size();
        const QStringView octet = value.sliced(start, dot - start);
        start = dot + 1;
        if (octet.isEmpty())
            return {ValueFault::OctetEmpty, at};
        if (!allDigits(octet))
            return {ValueFault::OctetNotDigits, at};
        if (octet.size() > field.maxLength)
            return {ValueFault::OctetTooLong, at};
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
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] < u' ' || value[i] == u'\x7f')
                return {ValueFault::Control, i};
        }
        return {};
    case FieldKind::Digits:
        if (value.size() > field.maxLength)
            return {ValueFault::TooLong};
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
