// --to-fleet: a depot's configuration files as one spreadsheet, the one
// --fleet turns back into the same files.
#include "cli/answer_values.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/csv.h"
#include "cli/modes.h"
#include "cli/output_file.h"
#include "cli/config_to_answers.h"
#include "core/config_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace cli {

namespace {

struct Charger {
    QString name;  // its folder's name
    WizardChoices choices;
    QByteArray file;
};

} // namespace

int runToFleet(const ModeRequest &request)
{
    const QString &depotPath = request.input;
    const QFileInfo depot(depotPath);
    if (!depot.isDir()) {
        printError(QStringLiteral("oskel-wizard: %1 is not a folder; --to-fleet reads a folder that "
                                  "holds one folder per charger").arg(depotPath));
        return ExitFileError;
    }
    QStringList folders = QDir(depotPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(folders.begin(), folders.end());

    std::vector<Charger> chargers;
    int exitCode = ExitOk;
    for (const QString &folder : std::as_const(folders)) {
        const QString path = QDir(depotPath).filePath(folder + u'/' + QLatin1String(kConfigFileName));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;  // not a charger's folder
        const ReadBack read = readBack(path, path);
        if (!read.choices) {
            exitCode = std::max(exitCode, read.exitCode);
            continue;
        }
        chargers.push_back({folder, *read.choices, read.bytes});
    }
    if (exitCode != ExitOk) {
        printNothingWritten();
        return exitCode;
    }
    if (chargers.empty()) {
        printError(QStringLiteral("oskel-wizard: no folder under %1 holds a %2; nothing written")
                       .arg(depotPath, QLatin1String(kConfigFileName)));
        return ExitRefused;
    }

    // The columns any row needs, in page order.
    std::vector<FieldId> columns;
    for (int i = 0; i < FieldCount; ++i) {
        if (std::any_of(chargers.cbegin(), chargers.cend(),
                        [&](const Charger &c) { return differsFromStart(FieldId(i), c.choices); }))
            columns.push_back(FieldId(i));
    }
    QStringList header{QLatin1String(kNameColumn)};
    for (const FieldId field : columns)
        header << csvField(QLatin1String(kFields[field].name));
    QString sheet = header.join(u',') + u'\n';
    for (const Charger &charger : chargers) {
        QStringList row{csvField(charger.name)};
        Answers answers;
        for (const FieldId field : columns) {
            // An empty cell keeps what the untouched window holds.
            const QString value = differsFromStart(field, charger.choices)
                ? writtenValue(field, charger.choices)
                : QString();
            row << csvField(value);
            Answer &answer = answers[field];
            answer.writtenName = QLatin1String(kFields[field].name);
            answer.value = valueOf(value, &answer.given);
        }
        // Proven before it is written: the row gives the file back.
        const QString differs = answersGiveBack(answers, charger.file);
        if (!differs.isEmpty()) {
            printError(QStringLiteral("oskel-wizard: %1 cannot be told as a row (%2); nothing written")
                           .arg(QDir(depotPath).filePath(charger.name + u'/' + QLatin1String(kConfigFileName)),
                                differs));
            return ExitRefused;
        }
        sheet += row.join(u',') + u'\n';
    }
    return writeOutput(request.output, sheet.toUtf8());
}

} // namespace cli
