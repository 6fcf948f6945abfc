// --answers: one configuration file from an answers file.
#include "cli/answers_file.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/output_file.h"
#include "cli/text_input.h"
#include "core/config_file.h"
#include "core/route.h"
#include "core/spelling.h"

#include <algorithm>

namespace cli {

namespace {

// `kind` is put before each problem's text, such as "note: " for messages that refuse nothing.
void report(const QString &file, const std::vector<Problem> &problems, const QString &kind = QString())
{
    for (const Problem &problem : problems)
        printError(located(file, problem.line, kind + problem.text));
}

} // namespace

// Reading, taking the values and checking them together come in that order, and each can end the
// run. The output is written only after the last of them, so a refused answer leaves an existing
// file as it was.
int runAnswers(const ModeRequest &request)
{
    const QString name = inputName(request.input);
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(request.input, InputKind::AnswersFile, bytes))
        return *failed;
    // Line numbers start at 1, so 0 means that every line is UTF-8.
    if (const int line = firstNonUtf8Line(bytes)) {
        printError(located(name, line, QStringLiteral("not UTF-8 text; save the answers file as UTF-8")));
        return ExitRefused;
    }

    std::vector<Problem> problems;
    qsizetype unlisted = 0;
    const Answers answers = readAnswers(decodeUtf8(bytes), problems, unlisted);
    WizardChoices choices;
    // Fills `choices` as well as returning problems. Each of these must have its field set, since
    // the answer's name is put before the text.
    for (Problem &problem : takeAnswers(answers, choices)) {
        problem.text = answerText(*problem.field, answers) + QStringLiteral(": ") + problem.text;
        problems.push_back(std::move(problem));
    }
    if (!problems.empty()) {
        // Problems from reading and from taking the values are merged by line; the stable sort
        // keeps their order within one line.
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        // Reading stops at the limit, but the values can add more. With a limit of 20, 18 and 5
        // problems would leave 20 listed and 3 counted.
        if (problems.size() > std::size_t(kMostListed)) {
            unlisted += qsizetype(problems.size()) - kMostListed;
            problems.resize(std::size_t(kMostListed));
        }
        report(name, problems);
        if (unlisted > 0)
            printError(located(name, 0, notListed(unlisted)));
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
    if (const int written = writeOutput(request.output, file); written != ExitOk)
        return written;
    // Notes come only after a successful write and do not change the exit code.
    report(name, answersWithoutEffect(answers, choices, file), QStringLiteral("note: "));
    return ExitOk;
}

} // namespace cli
