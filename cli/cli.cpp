#include "cli/cli.h"

#include "cli/console.h"
#include "cli/modes.h"
#include "core/config_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace cli {

namespace {

constexpr char kProgram[] = "oskel-wizard";

QString extraHelp()
{
    return QStringLiteral(
        "\n"
        "Without arguments oskel-wizard opens the configuration wizard's window.\n"
        "With one of --answers, --fleet or --check it runs without a window:\n"
        "  %1 --answers depot.answers              writes ./%2\n"
        "  %1 --answers depot.answers --output -   writes the file to standard output\n"
        "  %1 --fleet depot.csv --output depot     writes depot/<Name>/%2 per row\n"
        "  %1 --check %2                lists what the wizard could not have written\n"
        "\n"
        "Exit codes:\n"
        "  0  done: files written, or the checked file has no findings\n"
        "  1  refused: a check failed, an answer or a row is wrong, or --check has findings;\n"
        "     nothing was written\n"
        "  2  wrong usage of the command line\n"
        "  3  a file could not be read or written\n")
        .arg(QLatin1String(kProgram), QLatin1String(kConfigFileName));
}

int usageError(const QString &text)
{
    printError(QStringLiteral("%1: %2").arg(QLatin1String(kProgram), text));
    printError(QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(kProgram)));
    return ExitUsage;
}

} // namespace

int run(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(WIZARD_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration wizard for AC chargers: writes and checks the charger's "
                       "configuration file \"%1\".").arg(QLatin1String(kConfigFileName)));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption answers(
        QStringLiteral("answers"),
        QStringLiteral("Write the configuration file for the answers in <file> (- reads standard input). "
                       "Every check of the wizard runs first; a refused answer writes nothing."),
        QStringLiteral("file"));
    const QCommandLineOption fleet(
        QStringLiteral("fleet"),
        QStringLiteral("Write one configuration file per row of the spreadsheet <csv>, whose header row "
                       "holds the answers' names; every row is checked before any file is written."),
        QStringLiteral("csv"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Report, with line numbers, everything in the configuration file <file> that the "
                       "wizard could not have written."),
        QStringLiteral("file"));
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("With --answers: the file to write (default ./%1; a folder gets %1 inside; - "
                       "writes to standard output). With --fleet: the folder for the chargers' files.")
            .arg(QLatin1String(kConfigFileName)),
        QStringLiteral("path"));
    const QCommandLineOption nameColumn(
        QStringLiteral("name-column"),
        QStringLiteral("With --fleet: the column whose value names each charger's folder "
                       "(default: Name)."),
        QStringLiteral("column"), QStringLiteral("Name"));
    parser.addOptions({answers, fleet, check, output, nameColumn});

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText() + extraHelp());
        return ExitOk;
    }
    if (parser.isSet(version)) {
        printOut(QStringLiteral("%1 %2").arg(QLatin1String(kProgram), QCoreApplication::applicationVersion()));
        return ExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    const int modes = int(parser.isSet(answers)) + int(parser.isSet(fleet)) + int(parser.isSet(check));
    if (modes != 1)
        return usageError(modes == 0 ? QStringLiteral("choose what to do: --answers, --fleet or --check")
                                     : QStringLiteral("--answers, --fleet and --check cannot be combined"));
    for (const QCommandLineOption *option : {&answers, &fleet, &check, &output, &nameColumn}) {
        if (parser.values(*option).size() > 1)
            return usageError(QStringLiteral("--%1 is given twice").arg(option->names().front()));
    }
    for (const QCommandLineOption *option : {&answers, &fleet, &check}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return usageError(QStringLiteral("--%1 needs a file name").arg(option->names().front()));
    }
    if (parser.isSet(nameColumn) && !parser.isSet(fleet))
        return usageError(QStringLiteral("--name-column applies to --fleet only"));

    if (parser.isSet(answers))
        return runAnswers(parser.value(answers), parser.value(output));
    if (parser.isSet(fleet)) {
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return usageError(QStringLiteral("--fleet needs --output <folder>, where each charger's folder goes"));
        if (parser.value(output) == u"-")
            return usageError(QStringLiteral("--fleet writes a folder of files; --output - does not apply"));
        return runFleet(parser.value(fleet), parser.value(output), parser.value(nameColumn));
    }
    if (parser.isSet(output))
        return usageError(QStringLiteral("--check writes nothing; --output does not apply"));
    return runCheck(parser.value(check));
}

} // namespace cli
