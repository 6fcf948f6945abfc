// --answers: one configuration file from an answers file.
#include "cli/answers_file.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "core/route.h"
#include "cli/output_file.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/spelling.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace cli {

namespace {

QString located(const QString &file, int line, const QString &text)
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text)
                    : QStringLiteral("%1: %2").arg(file, text);
}

void report(const QString &file, const std::vector<Problem> &problems, const QString &kind = QString())
{
    for (const Problem &problem : problems)
        printError(located(file, problem.line, kind + problem.text));
}

// The file the configuration goes to: PATH, or PATH/NorvoEVSEConfig for a folder.
QString outputFile(const QString &path)
{
    if (path.isEmpty())
        return QString::fromLatin1(kConfigFileName);
    if (QFileInfo(path).isDir())
        return QDir(path).filePath(QString::fromLatin1(kConfigFileName));
    return path;
}

} // namespace

int runAnswers(const QString &answersPath, const QString &outputPath)
{
    const QString name = inputName(answersPath);
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(answersPath, InputKind::AnswersFile, bytes))
        return *failed;
    if (const int line = firstNonUtf8Line(bytes)) {
        printError(located(name, line, QStringLiteral("not UTF-8 text; save the answers file as UTF-8")));
        return ExitRefused;
    }

    std::vector<Problem> problems;
    qsizetype unlisted = 0;
    const Answers answers = readAnswers(decodeUtf8(bytes), problems, unlisted);
    WizardChoices choices;
    for (Problem &problem : takeAnswers(answers, choices)) {
        problem.text = answerText(*problem.field, answers) + QStringLiteral(": ") + problem.text;
        problems.push_back(std::move(problem));
    }
    if (!problems.empty()) {
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        if (problems.size() > std::size_t(kMostListed)) {
            unlisted += qsizetype(problems.size()) - kMostListed;
            problems.resize(std::size_t(kMostListed));
        }
        report(name, problems);
        if (unlisted > 0)
            printError(QStringLiteral("%1: %2").arg(name, notListed(unlisted)));
        printNothingWritten();
        return ExitRefused;
    }

    std::vector<Problem> refusals;
    for (const Refusal &refusal : routeRefusals(choices)) {
        const QString concerns = refusal.field ? QStringLiteral(" (%1)").arg(answerText(*refusal.field, answers))
                                               : QString();
        refusals.push_back({refusal.field ? answers[*refusal.field].line : 0, refusal.message + concerns});
    }
    if (!refusals.empty()) {  // in the order the window's pages ask
        report(name, refusals);
        printNothingWritten();
        return ExitRefused;
    }

    const QByteArray file = composeConfigFile(choices);
    if (outputPath == u"-") {
        if (!writeOut(file)) {
            printError(QStringLiteral("oskel-wizard: cannot write to standard output"));
            return ExitFileError;
        }
    } else {
        const QString target = outputFile(outputPath);
        const QString failure = saveConfiguration(target, file);
        if (!failure.isEmpty()) {
            printError(QStringLiteral("oskel-wizard: cannot write %1: %2").arg(target, failure));
            return ExitFileError;
        }
        printOut(QStringLiteral("Wrote %1").arg(target));
    }
    report(name, answersWithoutEffect(answers, choices, file), QStringLiteral("note: "));
    return ExitOk;
}

} // namespace cli
