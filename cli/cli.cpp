/*
 * Reads the command line of the modes that run without a window, and hands over to the one chosen.
 * A single table describes the modes; the options, the help, the usage messages and the checks of
 * which option goes with which mode are all worked out from it. Control goes from the entry point,
 * which answers help and version, through the checks of the options and the output path to the
 * mode's own function, whose result is the exit code. Usage errors are reported before the mode
 * starts, so they read and write no configuration.
 */
#include "cli/cli.h"

#include "cli/console.h"
#include "cli/modes.h"
#include "sheets/spreadsheet.h"
#include "cli/window_options.h"
#include "core/config_file.h"
#include "core/spelling.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace cli {

namespace {

// The order here is the order of the names in messages and of the examples in the help, and
// Options::modes repeats it index by index. "%1" in the descriptions and examples stands for the
// configuration file's name, which withFileName() puts in. A flag such as `.takesSheet` is named
// only by the modes that accept the option; the usage checks refuse it for the others.
constexpr Mode kModes[] = {
    {.option = "answers",
     .valueName = "file",
     .description = "Write the configuration file for the answers in <file> (- reads standard input). "
                    "Every check of the wizard runs first; a refused answer writes nothing.",
     .output = OutputKind::ConfigurationFile,
     .run = runAnswers,
     .examples = {{"--answers depot.answers", "writes ./%1"},
                  {"--answers depot.answers --output -", "writes to standard output"}}},
    {.option = "fleet",
     .valueName = "sheet",
     .description = "Write one configuration file per row of the spreadsheet <sheet> (.xlsx, .ods or "
                    "CSV), whose header row holds the answers' names; every row is checked before any "
                    "file is written.",
     .output = OutputKind::Folder,
     .takesNameColumn = true,
     .takesSheet = true,
     .takesDryRun = true,
     .run = runFleet,
     .examples = {{"--fleet depot.xlsx --output depot", "writes depot/<Name>/%1 for each row"},
                  {"--fleet depot.xlsx --output depot --dry-run", "what it would add and change, writing nothing"}}},
    {.option = "check",
     .valueName = "file",
     .description = "Report, with line numbers, everything in the configuration file <file> that the "
                    "wizard could not have written. A folder: every <folder>/<name>/%1 below it, as "
                    "--fleet writes them; each with findings, then a count of all.",
     .output = OutputKind::None,
     .takesVerbose = true,
     .run = runCheck,
     .examples = {{"--check %1", "what the wizard could not have written"},
                  {"--check depot", "the same for every charger under depot"}}},
    {.option = "to-answers",
     .valueName = "file",
     .description = "Write the answers file that gives the configuration file <file> back through "
                    "--answers: only the answers that differ from the untouched window.",
     .output = OutputKind::Text,
     .run = runToAnswers,
     .examples = {{"--to-answers bay-7/%1", "the answers that give the file back"}}},
    {.option = "to-fleet",
     .valueName = "folder",
     .description = "Write the spreadsheet that gives the chargers' files under <folder> back "
                    "through --fleet: one row per folder that holds a %1; an --output name "
                    "ending in .xlsx or .ods gives a workbook of text cells, any other CSV.",
     .output = OutputKind::Text,
     .run = runToFleet,
     .examples = {{"--to-fleet depot --output depot.xlsx", "the sheet that gives the depot back"}}},
};

// replace() leaves a text without the mark as it is, where arg() would print a warning about a
// missing place. Several texts in the table have no mark.
QString withFileName(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1String("%1"), QLatin1String(kConfigFileName));
}

QString optionName(const char *option)
{
    return QStringLiteral("--") + QLatin1String(option);
}

// "--answers, --fleet or --check" for the modes that `which` picks.
template<typename Which>
QString modeNames(const QString &lastJoin, Which which)
{
    QStringList names;
    for (const Mode &mode : kModes) {
        if (which(mode))
            names << optionName(mode.option);
    }
    // No name gives an empty text and one name stands alone. This also keeps names.back() below
    // from being called on an empty list.
    if (names.size() < 2)
        return names.join(QString());
    // With two names there is no comma: "--to-answers and --to-fleet".
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + u' ' + lastJoin + u' ' + names.back();
}

QString allModeNames(const QString &lastJoin)
{
    return modeNames(lastJoin, [](const Mode &) { return true; });
}

// What --output is for each kind of output.
QString outputText(OutputKind kind)
{
    // These texts follow "With ...: " and are closed by a full stop in outputHelp(), so they start
    // in lower case and have no stop of their own.
    switch (kind) {
    case OutputKind::ConfigurationFile:
        return withFileName("the file to write (default ./%1; a folder gets %1 inside; - writes to standard output)");
    case OutputKind::Folder:
        return QStringLiteral("the folder for the chargers' files");
    case OutputKind::Text:
        return QStringLiteral("the file to write (default and -: standard output)");
    case OutputKind::None:
        break;
    }
    return {};
}

// Gives one sentence for each kind of output, told at the first mode that has it and naming all
// modes that share it. --to-answers and --to-fleet both write text, so --to-fleet finds its kind
// already told and adds nothing.
QString outputHelp()
{
    QStringList parts;
    std::vector<OutputKind> told;
    for (const Mode &mode : kModes) {
        if (mode.output == OutputKind::None || std::ranges::count(told, mode.output) > 0)
            continue;
        told.push_back(mode.output);
        parts << QStringLiteral("With %1: %2.")
                     .arg(modeNames(QStringLiteral("and"), [&](const Mode &m) { return m.output == mode.output; }),
                          outputText(mode.output));
    }
    return parts.join(u' ');
}

// The examples, their explanations in one column.
QString examplesHelp(const QList<std::pair<QString, QString>> &examples, qsizetype column)
{
    QString help;
    // leftJustified() pads but does not cut, so a command longer than the column would run into
    // its explanation. The caller works out the column from the longest command.
    for (const auto &[command, what] : examples)
        help += (QStringLiteral("  ") + command).leftJustified(column) + what + u'\n';
    return help;
}

// The part of the help that QCommandLineParser does not write: the examples and the exit codes. It
// is added after the parser's own text.
QString extraHelp()
{
    const QString program = QLatin1String(kProgram);
    QList<std::pair<QString, QString>> window{
        {program + u' ' + withFileName("bay-7/%1"), QStringLiteral("opens that file in the window")}};
    QList<std::pair<QString, QString>> commands;
    for (const Mode &mode : kModes) {
        for (const ModeExample &example : mode.examples) {
            // A mode may have fewer examples than there is room for; an unused place has null
            // arguments and must not reach withFileName().
            if (example.arguments)
                commands.append({program + u' ' + withFileName(example.arguments), withFileName(example.what)});
        }
    }
    // Measured over both lists, so that the two blocks of examples line up. A longest command of
    // 30 characters gives column 34.
    qsizetype column = 0;
    for (const auto &example : window + commands)
        column = std::max(column, example.first.size() + 4);  // two blanks before, two after
    // Each arg() belongs to the literal just before it, not to the whole sum, so a "%1" in one
    // piece is not filled from another. The exit codes are written out by hand and have to follow
    // the Exit constants.
    return QStringLiteral("\nWithout arguments %1 opens the configuration wizard's window, which also\n"
                          "takes Qt's standard options (-style, -platform, -reverse, -stylesheet...;\n"
                          "--help-all lists them):\n")
               .arg(program)
        + examplesHelp(window, column)
        + QStringLiteral("With one of %1 it runs\nwithout a window:\n").arg(allModeNames(QStringLiteral("or")))
        + examplesHelp(commands, column)
        + QStringLiteral(
            "\n"
            "Exit codes:\n"
            "  0    done: files written, or the checked file has no findings\n"
            "  1    refused: a check failed, an answer or a row is wrong, or --check has findings;\n"
            "       nothing was written\n"
            "  2    wrong usage of the command line\n"
            "  3    a file could not be read or written\n"
            "  127  the installation is incomplete: a part of the program cannot be loaded\n");
}

// Returns the exit code, so that a caller can report and leave in one statement. outputOf()
// ignores it, because its own result is a path.
int usageError(const QString &text)
{
    printError(programMessage(text));
    printError(QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(kProgram)));
    return ExitUsage;
}

// Where the mode's output goes, its default applied; empty after a usage
// error, which is then said.
std::optional<QString> outputOf(const Mode &mode, const QCommandLineParser &parser, const QCommandLineOption &output)
{
    // Empty both when --output is absent and when it is given an empty text, so the two get the
    // same default or the same error.
    const QString path = parser.value(output);
    const QString option = optionName(mode.option);
    switch (mode.output) {
    case OutputKind::ConfigurationFile:
        if (path.isEmpty())
            return QString::fromLatin1(kConfigFileName);
        // An existing folder gets the usual file name inside it. A path that does not exist yet is
        // taken as the file itself, and "-" is passed on even where a folder has that name.
        if (path != u"-" && QFileInfo(path).isDir())
            return QDir(path).filePath(QString::fromLatin1(kConfigFileName));
        return path;
    case OutputKind::Folder:
        // Both errors fall through to the shared empty result below; only a usable path returns
        // from inside the chain.
        if (path.isEmpty())
            usageError(QStringLiteral("%1 needs --output <folder>, where each charger's folder goes").arg(option));
        else if (path == u"-")
            usageError(QStringLiteral("%1 writes a folder of files; --output - does not apply").arg(option));
        else
            return path;
        return std::nullopt;
    case OutputKind::Text:
        return path.isEmpty() ? QStringLiteral("-") : path;
    case OutputKind::None:
        // Asks isSet() rather than looking at the path, so that --output with an empty text is
        // refused as well. The empty text returned is still a value, which the caller tells apart
        // from std::nullopt.
        if (!parser.isSet(output))
            return QString();
        usageError(QStringLiteral("%1 writes nothing; --output does not apply").arg(option));
        return std::nullopt;
    }
    return std::nullopt;
}

// Every option of the command line, the modes' first.
struct Options {
    // Must stay the first member: members are initialised in the order they are declared, and
    // `help` and `version` come from calls on the parser.
    QCommandLineParser parser;
    QCommandLineOption help;
    // Kept only to ask isSet() about it. It is not passed to addOption() below, which would find
    // the name already taken.
    QCommandLineOption helpAll{QStringLiteral("help-all")};  // added by addHelpOption()
    QCommandLineOption version;
    std::vector<QCommandLineOption> modes;
    QCommandLineOption output{QStringLiteral("output"), outputHelp(), QStringLiteral("path")};
    QCommandLineOption nameColumn{
        QStringLiteral("name-column"),
        QStringLiteral("With %1: the column whose value names each charger's folder (default: %2).")
            .arg(modeNames(QStringLiteral("and"), [](const Mode &mode) { return mode.takesNameColumn; }),
                 QLatin1String(kNameColumn)),
        QStringLiteral("column")};
    QCommandLineOption sheet{
        QStringLiteral("sheet"),
        QStringLiteral("With %1: the sheet of an .xlsx or .ods workbook that holds the chargers (default: the only "
                       "sheet that holds cells).")
            .arg(modeNames(QStringLiteral("and"), [](const Mode &mode) { return mode.takesSheet; })),
        QStringLiteral("name")};
    QCommandLineOption verbose{
        QStringLiteral("verbose"),
        QStringLiteral("With %1 on a folder: name the sound chargers too.")
            .arg(modeNames(QStringLiteral("and"), [](const Mode &mode) { return mode.takesVerbose; }))};
    QCommandLineOption dryRun{
        QStringLiteral("dry-run"),
        QStringLiteral("With %1: write nothing; list the chargers it would add, those it would change with each "
                       "answer that changes (pass phrases and keys hidden), those it would leave as they are, and "
                       "the rows it refuses.")
            .arg(modeNames(QStringLiteral("and"), [](const Mode &mode) { return mode.takesDryRun; }))};

    Options() : help(parser.addHelpOption()), version(parser.addVersionOption())
    {
        parser.setApplicationDescription(
            QStringLiteral("Configuration wizard for AC chargers: writes and checks the charger's "
                           "configuration file \"%1\".").arg(QLatin1String(kConfigFileName)));
        // One option per mode in the table's order; runChosenMode() uses an index into `modes` for
        // `kModes` too, so nothing may be inserted or sorted in between.
        for (const Mode &mode : kModes)
            modes.emplace_back(QLatin1String(mode.option), withFileName(mode.description),
                               QLatin1String(mode.valueName));
        for (const QCommandLineOption &option : modes)
            parser.addOption(option);
        parser.addOption(output);
        parser.addOption(nameColumn);
        parser.addOption(sheet);
        parser.addOption(verbose);
        parser.addOption(dryRun);
    }
};

// The one mode chosen, run with what the options give it.
int runChosenMode(const Options &options)
{
    const QCommandLineParser &parser = options.parser;
    const auto isSet = [&](const QCommandLineOption &option) { return parser.isSet(option); };
    // Counts the modes named, not how often: "--check a --check b" counts as one here and is
    // caught as given twice below.
    const auto chosen = std::ranges::count_if(options.modes, isSet);
    if (chosen != 1)
        return usageError(chosen == 0 ? QStringLiteral("choose what to do: %1").arg(allModeNames(QStringLiteral("or")))
                                      : QStringLiteral("%1 cannot be combined").arg(allModeNames(QStringLiteral("and"))));
    // Only options that take a value are checked for repeats, as value() would quietly use the
    // last one. Repeating --verbose or --dry-run changes nothing, so they are left out.
    std::vector<QCommandLineOption> valued = options.modes;
    valued.insert(valued.end(), {options.output, options.nameColumn, options.sheet});
    for (const QCommandLineOption &option : valued) {
        if (parser.values(option).size() > 1)
            return usageError(QStringLiteral("--%1 is given twice").arg(option.names().front()));
    }
    // Exactly one mode is set at this point, so the search always finds it and the index is valid
    // in both lists.
    const auto index = std::ranges::find_if(options.modes, isSet) - options.modes.begin();
    const Mode &mode = kModes[index];
    const QString input = parser.value(options.modes[std::size_t(index)]);
    // An empty text after the option, as an unset shell variable in quotes gives, counts as no
    // name.
    if (input.isEmpty())
        return usageError(QStringLiteral("%1 needs a file name").arg(optionName(mode.option)));
    // An option the mode cannot use is refused rather than ignored, so nobody takes it to have had
    // an effect. The checks for --sheet, --verbose and --dry-run below work alike.
    if (parser.isSet(options.nameColumn) && !mode.takesNameColumn)
        return usageError(QStringLiteral("--name-column applies to %1 only")
                              .arg(modeNames(QStringLiteral("and"), [](const Mode &m) { return m.takesNameColumn; })));
    if (parser.isSet(options.sheet) && !mode.takesSheet)
        return usageError(QStringLiteral("--sheet applies to %1 only")
                              .arg(modeNames(QStringLiteral("and"), [](const Mode &m) { return m.takesSheet; })));
    // Comes after the check of takesSheet, so the input is known to be a spreadsheet for a mode
    // that reads one.
    if (parser.isSet(options.sheet) && sheetFormatOf(input) == SheetFormat::Csv)
        return usageError(QStringLiteral("--sheet picks a sheet of an .xlsx or .ods workbook; a CSV file has one"));
    if (parser.isSet(options.verbose) && !mode.takesVerbose)
        return usageError(QStringLiteral("--verbose applies to %1 only")
                              .arg(modeNames(QStringLiteral("and"), [](const Mode &m) { return m.takesVerbose; })));
    if (parser.isSet(options.dryRun) && !mode.takesDryRun)
        return usageError(QStringLiteral("--dry-run applies to %1 only")
                              .arg(modeNames(QStringLiteral("and"), [](const Mode &m) { return m.takesDryRun; })));
    // An empty result means outputOf() has already printed the error, so only the exit code is
    // left to give.
    const std::optional<QString> outputPath = outputOf(mode, parser, options.output);
    if (!outputPath)
        return ExitUsage;
    // Filled by position, so the order must match the members of ModeRequest; the two flags at the
    // end could be swapped without a compile error. A name column or sheet that was not given is
    // std::nullopt, which keeps it apart from an empty text that was given.
    return mode.run({input, *outputPath,
                     parser.isSet(options.nameColumn) ? std::optional(parser.value(options.nameColumn)) : std::nullopt,
                     parser.isSet(options.sheet) ? std::optional(parser.value(options.sheet)) : std::nullopt,
                     parser.isSet(options.verbose), parser.isSet(options.dryRun)});
}

} // namespace

// The order of the steps matters: window options are refused before parsing, help and version are
// answered before anything is required, and only then must the rest of the line make sense.
int run(int argc, char *argv[])
{
    // A core application needs no display, so the modes also run on a machine without a desktop.
    // It must exist before QCoreApplication::arguments() is called.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(WIZARD_VERSION));

    Options options;
    QCommandLineParser &parser = options.parser;
    // Asked before parse(), which would otherwise reject such an option without saying that it
    // belongs to the window.
    if (const char *windowOption = firstWindowOption(argc, argv))
        return usageError(QStringLiteral("%1 is an option of the window; it does not apply to %2")
                              .arg(QString::fromLocal8Bit(windowOption), allModeNames(QStringLiteral("or"))));
    // parse() only reports failure, while process() would print and end the program by itself,
    // past usageError() and its exit code.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // Comes before the checks of arguments and modes, so --help works without a mode and beside
    // options that do not go together.
    if (parser.isSet(options.help) || parser.isSet(options.helpAll)) {
        printOut(parser.helpText() + extraHelp() + (parser.isSet(options.helpAll) ? windowOptionsHelp() : QString()));
        return ExitOk;
    }
    if (parser.isSet(options.version)) {
        printOut(QStringLiteral("%1 %2").arg(QLatin1String(kProgram), QCoreApplication::applicationVersion()));
        return ExitOk;
    }
    // Each mode takes its input as the option's value, so anything left over is a mistake: in
    // "--check a b", "b" is refused rather than skipped.
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));
    return runChosenMode(options);
}

} // namespace cli
