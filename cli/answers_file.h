// Answers files: one answer per line, "Name = value", named by the words the
// window shows (see docs/command-line.md). Blank lines and lines that begin
// with "#" are left out.
#pragma once

#include "cli/answer_fields.h"

#include <QString>
#include <vector>

namespace cli {

// Reads the answers; what cannot be read is added to `problems`, the first
// kMostListed of it, and the rest is counted in `unlisted`.
Answers readAnswers(const QString &text, std::vector<Problem> &problems, qsizetype &unlisted);

// The answers that reach nothing in `file` with these choices: a note each,
// so that a missing "Network setting" does not go unnoticed.
std::vector<Problem> answersWithoutEffect(const Answers &answers, const WizardChoices &choices,
                                          const QByteArray &file);

} // namespace cli
