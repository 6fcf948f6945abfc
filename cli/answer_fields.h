// The answers of an answers file or a spreadsheet row: named by the window's
// words for its fields, checked against the fields' rules, and taken into a
// snapshot of the choices as the window would take them.
#pragma once

#include "core/fields.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace cli {

// The field a name (or alias) stands for, compared loosely; nullopt when none.
std::optional<FieldId> fieldNamed(const QString &name);
// The name the window labels the field with, made once: a fleet names
// every row's answers.
const QString &fieldName(FieldId field);
// Every field's name, for suggestions.
QStringList fieldNames();
// The closest names to a word that names no field.
QString closestFieldNames(const QString &word);

// One answer as given: the name as written, the value, where it stands.
struct Answer {
    bool given = false;    // absent or empty: the field stays as the wizard starts it
    QString writtenName;   // the name (or column header) as the user wrote it
    QString value;         // trimmed and unquoted
    bool quoted = false;   // written in double quotes: taken as it stands, control characters too
    int line = 0;          // answers file line or spreadsheet row
};
using Answers = std::array<Answer, FieldCount>;

// Sets the answer's value as written: blanks around it dropped, and a value
// in double quotes taken exactly as it stands between them ("" is an empty
// text). An empty unquoted value is not given.
void setWrittenValue(Answer &answer, const QString &written);

// One thing wrong with the answers; line 0 when it concerns no given answer.
struct Problem {
    int line = 0;
    QString text;
    std::optional<FieldId> field = std::nullopt;  // the answer it is about
};

// Puts the given answers into `choices`, in the order the window would take
// them (the RFID choice before the authentication mode that depends on it).
// Returns what the window could not have taken.
std::vector<Problem> takeAnswers(const Answers &answers, WizardChoices &choices);

// "Name = value" as the user wrote it, or "Name is not answered".
QString answerText(FieldId field, const Answers &answers);

// Problems of a text for an edit (too long, a character the file cannot
// hold): empty when the window's field could hold it. `asPasted`: control
// characters are kept as an edit keeps them from a paste.
QString textProblem(const FieldRules &field, const QString &text, bool asPasted);

} // namespace cli
