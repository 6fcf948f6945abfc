// --to-fleet: a depot's configuration files as one spreadsheet, the one
// --fleet turns back into the same files.
#include "cli/answer_values.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/csv.h"
#include "cli/modes.h"
#include "cli/read_back.h"
#include "cli/spreadsheet.h"
#include "core/config_file.h"
#include "core/spelling.h"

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

constexpr char kNameColumn[] = "Name";

// The sheet as CSV. A spreadsheet that opens it takes some texts for
// numbers or formulas and changes them; the first such cell is named once,
// with the way round it.
QString csvOf(const std::vector<QStringList> &rows, const QString &depotPath)
{
    QString csv;
    bool warned = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QStringList fields;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString &cell = rows[r][c];
            if (!warned && r > 0 && spreadsheetWouldChange(cell)) {
                warned = true;
                printError(QStringLiteral("oskel-wizard: warning: a spreadsheet that opens this CSV takes \"%1\" "
                                          "(row %2, column \"%3\") and values like it for a number or a formula "
                                          "and changes them; to edit the sheet in a spreadsheet, write it as "
                                          ".xlsx: oskel-wizard --to-fleet %4 --output depot.xlsx")
                               .arg(shownValue(cell))
                               .arg(r + 1)
                               .arg(shownValue(rows[0][c]), depotPath));
            }
            fields << csvField(cell);
        }
        csv += fields.join(u',') + u'\n';
    }
    return csv;
}

} // namespace

int runToFleet(const QString &depotPath, const QString &outputPath)
{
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
    std::vector<QStringList> rows{{QLatin1String(kNameColumn)}};
    for (const FieldId field : columns)
        rows.front() << QLatin1String(kFields[field].name);
    for (const Charger &charger : chargers) {
        QStringList row{charger.name};
        Answers answers;
        for (const FieldId field : columns) {
            // An empty cell keeps what the untouched window holds.
            const QString value = differsFromStart(field, charger.choices)
                ? writtenValue(field, charger.choices)
                : QString();
            row << value;
            Answer &answer = answers[field];
            answer.writtenName = QLatin1String(kFields[field].name);
            answer.value = valueOf(value, &answer.given);
        }
        // Proven before it is written: the row gives the file back.
        QString differs = answersGiveBack(answers, charger.file);
        // --fleet takes such a value for a spreadsheet's damage.
        if (!numberDamage(charger.name, FieldKind::Text).isEmpty())
            differs = QStringLiteral("its name looks like a number a spreadsheet cut short, which --fleet refuses");
        for (const FieldId field : columns) {
            if (differs.isEmpty() && !numberDamage(answers[field].value, kFields[field].kind).isEmpty())
                differs = QStringLiteral("%1 = %2 looks like a number a spreadsheet cut short, which --fleet refuses")
                              .arg(QLatin1String(kFields[field].name), shownValue(answers[field].value));
        }
        if (!differs.isEmpty()) {
            printError(QStringLiteral("oskel-wizard: %1 cannot be told as a row (%2); nothing written")
                           .arg(QDir(depotPath).filePath(charger.name + u'/' + QLatin1String(kConfigFileName)),
                                differs));
            return ExitRefused;
        }
        rows.push_back(row);
    }
    const SheetFormat format = sheetFormatOf(outputPath);
    if (format == SheetFormat::Csv)
        return writeText(outputPath, csvOf(rows, depotPath));
    QString error;
    const QByteArray workbook = writeSpreadsheet(rows, format, &error);
    if (workbook.isEmpty()) {
        printError(QStringLiteral("oskel-wizard: cannot write %1: %2; nothing written").arg(outputPath, error));
        return ExitRefused;
    }
    return writeOutput(outputPath, workbook);
}

} // namespace cli
