/*
 * Turns a configuration file's bytes back into wizard choices, and checks that answers lead back
 * to the same bytes. readBack() loads the file and hands its bytes to readBackBytes(), which
 * prints the findings and fills `choices` only when none of them is a fault. answersGiveBack()
 * goes the other way, from answers to bytes, and compares.
 */
#include "cli/config_to_answers.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "cli/text_input.h"
#include "core/reading_back.h"
#include "core/route.h"
#include "core/spelling.h"

namespace cli {

ReadBack readBack(const QString &path, const QString &name)
{
    QByteArray bytes;
    if (const std::optional<int> failed = readInputOrReport(path, InputKind::ConfigurationFile, bytes)) {
        ReadBack read;
        read.exitCode = *failed;
        return read;
    }
    return readBackBytes(std::move(bytes), [&name] { return name; });
}

ReadBack readBackBytes(QByteArray bytes, const std::function<QString()> &nameOf)
{
    ReadBack read;
    read.bytes = std::move(bytes);
    const ConfigReading config = readConfigFile(read.bytes);
    // The list of findings is capped, so a file can show nothing but warnings here and still have
    // faults past the cap.
    bool refused = config.unlistedFaults > 0;
    const QString name = refused || !config.findings.empty() ? nameOf() : QString();
    for (const ConfigFinding &finding : config.findings) {
        printError(locatedFinding(name, finding));
        refused = refused || !finding.warning;
    }
    if (refused) {
        printError(QStringLiteral("%1: the wizard could not have written this file; "
                                  "oskel-wizard --check %1 says why").arg(name));
        read.exitCode = ExitRefused;
        return read;
    }
    read.choices = choicesFromStart(config.choices);
    return read;
}

// Three stages, each building on the one before: answers that are accepted, a route that is not
// refused, then equal bytes. Only the first complaint is returned.
QString answersGiveBack(const Answers &answers, const QByteArray &file)
{
    WizardChoices choices;
    const std::vector<Problem> problems = takeAnswers(answers, choices);
    if (!problems.empty())
        return QStringLiteral("%1: %2").arg(answerText(*problems.front().field, answers),
                                            problems.front().text);
    const std::vector<Refusal> refusals = routeRefusals(choices);
    if (!refusals.empty())
        return refusals.front().message;
    if (composeConfigFile(choices) != file)
        return QStringLiteral("the answers would write other bytes");
    return {};
}

} // namespace cli
