// --check: what in a configuration file the wizard could not have written.
#include "cli.h"
#include "config_check.h"
#include "console.h"
#include "modes.h"
#include "text_input.h"

namespace cli {

int runCheck(const QString &path)
{
    const QString name = inputName(path);
    QByteArray bytes;
    QString error;
    if (!readInput(path, bytes, error)) {
        printError(QStringLiteral("oskel-wizard: cannot read %1: %2").arg(name, error));
        return ExitFileError;
    }
    const std::vector<Finding> findings = configFindings(bytes);
    for (const Finding &finding : findings)
        printOut(QStringLiteral("%1:%2: %3").arg(name).arg(finding.line).arg(finding.text));
    if (findings.empty()) {
        printOut(QStringLiteral("%1: no findings; the wizard could have written this file").arg(name));
        return ExitOk;
    }
    printOut(QStringLiteral("%1: %2 finding%3").arg(name).arg(findings.size()).arg(findings.size() == 1 ? "" : "s"));
    return ExitRefused;
}

} // namespace cli
