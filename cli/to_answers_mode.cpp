// --to-answers: the answers file that gives a configuration file back.
#include "cli/answer_values.h"
#include "cli/answers_file.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/modes.h"
#include "cli/output_file.h"
#include "cli/config_to_answers.h"
#include "cli/text_input.h"

namespace cli {

// Turns a configuration file into answers text, then reads that text back and compares the outcome
// with the file's bytes before any output. An unreadable file ends with readBack's exit code; one
// the answers do not reproduce is refused.
int runToAnswers(const ModeRequest &request)
{
    const QString &configPath = request.input;
    const QString name = inputName(configPath);
    const ReadBack read = readBack(configPath, name);
    if (!read.choices)
        return read.exitCode;
    const QString text = answersText(*read.choices, configPath == u"-" ? QString() : configPath);
    // Proven before it is written: reading the answers gives the file back.
    std::vector<Problem> unread;
    qsizetype unlisted = 0;
    const Answers answers = readAnswers(text, unread, unlisted);
    // The comparison runs only when the text was read back without problems; otherwise the first
    // problem's text becomes the reason shown, and an empty string means the proof held.
    const QString differs = unread.empty() ? answersGiveBack(answers, read.bytes) : unread.front().text;
    if (!differs.isEmpty()) {
        printError(programMessage(QStringLiteral("%1 cannot be told as answers (%2); nothing written")
                       .arg(name, differs)));
        if (configPath != u"-")
            printError(programMessage(QStringLiteral("open it in the window instead: oskel-wizard %1").arg(configPath)));
        return ExitRefused;
    }
    return writeText(request.output, text);
}

} // namespace cli
