/*
 * Words findings for display and returns to their start value those answers that make no
 * difference to the composed file.
 */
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
    WizardChoices asStarted = read;  // `choices` with one answer put back at a time
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRules &field = kFields[std::size_t(i)];
        if (sameAnswer(field, choices, start))
            continue;
        // Both copies agree at the top of each pass, so the comparison tests this field alone;
        // either branch below makes them agree again.
        copyAnswer(field, start, asStarted);
        if (composesSameFile(choices, asStarted, FieldId(i)))
            copyAnswer(field, start, choices);
        else
            copyAnswer(field, choices, asStarted);
    }
    return choices;
}
