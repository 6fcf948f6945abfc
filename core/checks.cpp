#include "core/checks.h"

#include "core/sections.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <algorithm>

// A pasted sign would let "-1" pass the range test and reach the file.
int octetValue(const QString &text)
{
    if (!allDigits(text))
        throw EConvertError(text);
    return StrToInt(text);
}

int OctetsInRange(int first, int second, int third, int fourth)
{
    return (first > kOctetMost || second > kOctetMost || third > kOctetMost || fourth > kOctetMost) ? -1 : 1;
}

namespace {

// Nothing is trimmed: a text of blanks counts as filled.
bool filled(const Octets &octets)
{
    return std::none_of(octets.cbegin(), octets.cend(), [](const QString &t) { return t.isEmpty(); });
}

// Converts the fourth octet first, so that of several octets that are no
// number the rightmost one is reported.
bool inRange(const Octets &octets)
{
    const int fourth = octetValue(octets[3]);
    const int third = octetValue(octets[2]);
    const int second = octetValue(octets[1]);
    const int first = octetValue(octets[0]);
    return OctetsInRange(first, second, third, fourth) != -1;
}

// The filled test, then the range test: an empty octet is never converted.
Alert addressAlert(const WizardChoices &c, FieldId field, const char *fillMessage,
                   const char *rangeMessage)
{
    const Octets &octets = c.*kFields[field].address;
    if (!filled(octets))
        return {fillMessage, field};
    if (!inRange(octets))
        return {rangeMessage, field};
    return {};
}

// The first of the section's fields the page asks for and finds unanswered
// (no choice made, no text typed, an octet empty or above the most).
Alert firstUnanswered(const WizardChoices &c, const Section &section)
{
    for (const AskedField &asked : section.fields) {
        const FieldRules &field = kFields[asked.field];
        if (!asked.unanswered || (field.tick && field.index && !(c.*field.tick)))
            continue;
        if (field.address) {
            if (const Alert alert = addressAlert(c, asked.field, asked.unanswered, asked.outOfRange))
                return alert;
        } else if (field.text ? (c.*field.text).isEmpty() : c.*field.index == -1) {
            return {asked.unanswered, asked.field};
        }
    }
    return {};
}

} // namespace

Alert stepAlert(WizardPage page, const WizardChoices &c)
{
    for (const Section &section : sectionsOf(page)) {
        if (!sectionApplies(section, c))
            continue;
        if (const Alert alert = firstUnanswered(c, section))
            return alert;
    }
    return {};
}
