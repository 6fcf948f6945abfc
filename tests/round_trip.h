// What every file the wizard could have written must survive: read back
// into choices it composes to the same bytes, and the answers told from
// those choices give the same bytes through --answers' reading and checks.
// A file with values the window only warns about (a port above 65535, text
// pasted into a number field) has no answers: --answers refuses such values,
// since nobody is there to read the warning.
#pragma once

#include "cli/answer_values.h"
#include "cli/answers_file.h"
#include "cli/config_to_answers.h"
#include "core/reading_back.h"

#include <QByteArray>

#include <algorithm>

namespace round_trip {

// Why `file` does not come back; empty when it does, or when the wizard
// could not have written it (a finding that is no warning).
inline QString fault(const QByteArray &file)
{
    const ConfigReading read = readConfigFile(file);
    if (std::any_of(read.findings.cbegin(), read.findings.cend(),
                    [](const ConfigFinding &finding) { return !finding.warning; }))
        return {};
    const bool warned = !read.findings.empty();
    if (composeConfigFile(read.choices) != file)
        return QStringLiteral("read back and composed again, the file changes");
    const WizardChoices choices = choicesFromStart(read.choices);
    if (composeConfigFile(choices) != file)
        return QStringLiteral("with the start values where the file says nothing, the file changes");
    if (warned)
        return {};
    std::vector<cli::Problem> unread;
    qsizetype unlisted = 0;
    const cli::Answers answers = cli::readAnswers(cli::answersText(choices, QStringLiteral("f")), unread, unlisted);
    if (!unread.empty())
        return QStringLiteral("its answers cannot be read: ") + unread.front().text;
    const QString differs = cli::answersGiveBack(answers, file);
    return differs.isEmpty() ? QString() : QStringLiteral("its answers do not give it back: ") + differs;
}

} // namespace round_trip
