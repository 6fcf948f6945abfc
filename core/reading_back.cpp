#include "core/reading_back.h"

#include "core/fields.h"
#include "core/spelling.h"

QString locatedFinding(const QString &fileName, const ConfigFinding &finding)
{
    return located(fileName, finding.line, finding.warning ? QStringLiteral("warning: ") + finding.text : finding.text);
}

namespace {

// Gives `to` the answer of `field` in `from`.
void copyAnswer(const FieldRules &field, const WizardChoices &from, WizardChoices &to)
{
    if (field.tick)
        to.*field.tick = from.*field.tick;
    if (field.index)
        to.*field.index = from.*field.index;
    if (field.text)
        to.*field.text = from.*field.text;
    if (field.address)
        to.*field.address = from.*field.address;
}

} // namespace

WizardChoices choicesFromStart(const WizardChoices &read)
{
    const WizardChoices start;
    WizardChoices choices = read;
    WizardChoices asStarted = read;  // `choices` with one answer put back at a time
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRules &field = kFields[std::size_t(i)];
        if (sameAnswer(field, choices, start))
            continue;
        copyAnswer(field, start, asStarted);
        if (composesSameFile(choices, asStarted, FieldId(i)))
            copyAnswer(field, start, choices);
        else
            copyAnswer(field, choices, asStarted);
    }
    return choices;
}
