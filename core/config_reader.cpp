// Reading a configuration file back: the choices its lines stand for, and
// everything in it that the wizard could not have written, each with the
// line it concerns. Its line format, its settings, the choices they stand for
// and the judgement of the whole are each decided in a part of their own.
#include "core/config_file.h"

#include "core/config_judgement.h"
#include "core/config_lines.h"
#include "core/config_meaning.h"
#include "core/config_settings.h"

ConfigReading readConfigFile(const QByteArray &file)
{
    ConfigFindings findings;
    ConfigReading reading;
    const std::vector<RawLine> lines = splitLines(file, findings);
    if (lines.empty()) {
        findings.add(1, QStringLiteral("the file is empty; the wizard always writes at least one line"));
        reading.choices = choicesOfSettings({});
    } else {
        checkLineEnds(lines, findings);
        const FileSettings settings = readSettings(lines, findings);
        checkEmptyLines(lines, findings);
        reading.choices = choicesOfSettings(settings);
        if (!settings.empty())
            judgeAsAWhole(settings, lines, reading.choices, findings);
    }
    findings.moveInto(reading);
    return reading;
}
