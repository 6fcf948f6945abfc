// A snapshot of the choices told back as answers: which fields differ from
// the untouched window, and each value as an answers file or a spreadsheet
// cell writes it, so that reading it back gives the same choices.
#pragma once

#include "cli/answer_fields.h"

#include <QString>

namespace cli {

// Whether the field holds something other than the untouched window.
bool differsFromStart(FieldId field, const WizardChoices &choices);

// The value as written after "Name =": a list item by its text, a check box
// Yes or No, an address with dots; in double quotes where reading would
// otherwise change it (blanks at its ends, an empty text).
QString writtenValue(FieldId field, const WizardChoices &choices);

// What a person editing the answer needs to know of its values.
QString valueHint(FieldId field);

// The answers file for `choices`: only the answers that differ from the
// untouched window, in page order, each with its hint. `source` names the
// configuration file in the heading; empty for one without a name.
QString answersText(const WizardChoices &choices, const QString &source);

} // namespace cli
