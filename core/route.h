// The window's way through the pages for a snapshot of the choices: the same
// checks, in the same order, with the same messages as Next runs them.
#pragma once

#include "core/fields.h"

#include <QString>
#include <optional>
#include <vector>

struct Refusal {
    QString message;                 // the check's own message, or the conversion error
    std::optional<FieldId> field;    // the answer it concerns, when known
};

// Every refusal a user would meet going Next, Next, ... through the window:
// the first one, and after it those that still follow once that answer is
// filled in. It stops after a missing choice that decides the following
// questions, since what would be asked next depends on it.
std::vector<Refusal> routeRefusals(const WizardChoices &given);
