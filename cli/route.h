// The window's way through the pages for a snapshot of the choices: the same
// checks, in the same order, with the same messages as Next runs them.
#pragma once

#include "cli/fields.h"

#include <QString>
#include <optional>
#include <vector>

namespace cli {

struct Refusal {
    QString message;                 // the check's own message, or the conversion error
    std::optional<FieldId> field;    // the answer it concerns, when known
};

// Every refusal a user would meet going Next, Next, ... through the window:
// the first one, and after it those that still follow once that answer is
// filled in. It stops after a missing choice that decides the following
// questions, since what would be asked next depends on it.
std::vector<Refusal> routeRefusals(WizardChoices choices);

// The field a check's message is about, and the file's key line that
// answer produces (-1 for none).
struct AlertSubject {
    std::optional<FieldId> field;
    int key = -1;
};
AlertSubject subjectOfAlert(const QString &message);

} // namespace cli
