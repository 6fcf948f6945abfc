#include "core/reading_back.h"

#include "core/fields.h"
#include "core/spelling.h"

QString locatedFinding(const QString &fileName, const ConfigFinding &finding)
{
    return located(fileName, finding.line, finding.warning ? QStringLiteral("warning: ") + finding.text : finding.text);
}

WizardChoices choicesFromStart(const WizardChoices &read)
{
    const WizardChoices start;
    WizardChoices choices = read;
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRules &field = kFields[std::size_t(i)];
        const bool asAtStart = (!field.tick || choices.*field.tick == start.*field.tick)
            && (!field.index || choices.*field.index == start.*field.index)
            && (!field.text || choices.*field.text == start.*field.text)
            && (!field.address || choices.*field.address == start.*field.address);
        if (asAtStart)
            continue;
        WizardChoices asStarted = choices;
        if (field.tick)
            asStarted.*field.tick = start.*field.tick;
        if (field.index)
            asStarted.*field.index = start.*field.index;
        if (field.text)
            asStarted.*field.text = start.*field.text;
        if (field.address)
            asStarted.*field.address = start.*field.address;
        if (composesSameFile(choices, asStarted, FieldId(i)))
            choices = std::move(asStarted);
    }
    return choices;
}
