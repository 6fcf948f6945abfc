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
#include "sheets/csv.h"
#include "sheets/csv_writing.h"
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
    if (const QString differs = cli::answersGiveBack(answers, file); !differs.isEmpty())
        return QStringLiteral("its answers do not give it back: ") + differs;

    // As a sheet's row: each value in its cell as --to-fleet writes it.
    QStringList header{QStringLiteral("Name")};
    QStringList row{QStringLiteral("bay")};
    std::vector<FieldId> columns;
    for (int i = 0; i < FieldCount; ++i) {
        if (cli::differsFromStart(FieldId(i), choices)) {
            columns.push_back(FieldId(i));
            header << cli::csvField(QLatin1String(kFields[i].name));
            row << cli::csvField(cli::writtenValue(FieldId(i), choices));
        }
    }
    const cli::CsvTable sheet = cli::parseCsv((header.join(u',') + u'\n' + row.join(u',') + u'\n').toUtf8());
    if (!sheet.error.isEmpty() || sheet.records.size() != 2)
        return QStringLiteral("its row cannot be read: ") + sheet.error;
    cli::Answers cells;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        cells[columns[c]].writtenName = QLatin1String(kFields[columns[c]].name);
        cli::setWrittenValue(cells[columns[c]], sheet.records[1].fields[qsizetype(c) + 1]);
    }
    const QString differs = cli::answersGiveBack(cells, file);
    return differs.isEmpty() ? QString() : QStringLiteral("its row does not give it back: ") + differs;
}

// Why a file the window composes from `choices` does not come back as
// fault() tells, or is refused when read; empty when it comes back.
inline QString composedFault(const WizardChoices &choices)
{
    const QByteArray file = composeConfigFile(choices);
    const ConfigReading read = readConfigFile(file);
    for (const ConfigFinding &finding : read.findings) {
        if (!finding.warning)
            return QStringLiteral("the file it composes is refused: ") + locatedFinding(QStringLiteral("f"), finding);
    }
    return fault(file);
}

} // namespace round_trip
