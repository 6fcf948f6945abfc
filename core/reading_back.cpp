#include "core/reading_back.h"

#include "core/fields.h"
#include "core/spelling.h"

QString locatedFinding(const QString &fileName, const ConfigFinding &finding)
{
    return located(fileName, finding.line, finding.warning ? QStringLiteral("warning: ") + finding.text : finding.text);
}

WizardChoices choicesFromStart(const WizardChoices &read)
{
    const QByteArray file = composeConfigFile(read);
    const WizardChoices start;
    WizardChoices choices = read;
    for (const FieldRules &field : kFields) {
        WizardChoices asStarted = choices;
        if (field.tick)
            asStarted.*field.tick = start.*field.tick;
        if (field.index)
            asStarted.*field.index = start.*field.index;
        if (field.text)
            asStarted.*field.text = start.*field.text;
        if (field.address)
            asStarted.*field.address = start.*field.address;
        if (asStarted != choices && composeConfigFile(asStarted) == file)
            choices = asStarted;
    }
    return choices;
}
