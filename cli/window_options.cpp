/*
 * Builds the help text from kWindowOptions, in the table's order: a first pass spells each option
 * with its value, a second pads the names to one width and adds the descriptions.
 */
#include "cli/window_options.h"

#include "cli/window_arguments.h"

#include <QStringList>

#include <algorithm>

namespace cli {

QString windowOptionsHelp()
{
    QStringList names;
    for (const WindowOption &option : kWindowOptions) {
        QString name = u'-' + QString::fromLatin1(option.name.data(), qsizetype(option.name.size()));
        // The form decides the spelling: "-qmljsdebugger=<settings>", but "-platform <name>";
        // "-reverse" has a null valueName and stays bare.
        if (option.form == WindowOptionForm::JoinedOnly)
            name += QStringLiteral("=<%1>").arg(QLatin1String(option.valueName));
        else if (option.valueName)
            name += QStringLiteral(" <%1>").arg(QLatin1String(option.valueName));
        names << name;
    }
    const qsizetype width = std::ranges::max(names, {}, &QString::size).size();
    QString help = QStringLiteral("\nOptions of the window (Qt's standard options, also with two dashes);\n"
                                  "they do not apply to the command-line modes:\n");
    for (qsizetype i = 0; i < names.size(); ++i)
        help += QStringLiteral("  %1  %2\n")
                    .arg(names[i].leftJustified(width), QLatin1String(kWindowOptions[i].description));
    return help;
}

} // namespace cli
