#include "cli/cli.h"

#include "cli/console.h"
#include "cli/modes.h"
#include "core/config_file.h"
#include "storage/save_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

namespace {

// Qt's standard options, which the window's application object takes (with
// one dash or two): those followed by a value, and those without one.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title"};
constexpr std::array<std::string_view, 2> kQtOptionsAlone = {"reverse", "widgetcount"};
// Given as -name=value.
constexpr std::array<std::string_view, 3> kQtOptionsJoined = {"style=", "stylesheet=", "qmljsdebugger="};

// 0 when the argument at `index` is none of Qt's standard options, else how
// many arguments the option spans.
int qtOptionSpan(int argc, char *argv[], int index)
{
    std::string_view arg = argv[index];
    if (arg.size() < 2 || arg[0] != '-')
        return 0;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const auto is = [&](std::string_view name) { return arg == name; };
    const auto begins = [&](std::string_view name) { return arg.starts_with(name); };
    if (std::any_of(kQtOptionsWithValue.cbegin(), kQtOptionsWithValue.cend(), is))
        return index + 1 < argc ? 2 : 1;
    if (std::any_of(kQtOptionsAlone.cbegin(), kQtOptionsAlone.cend(), is)
        || std::any_of(kQtOptionsJoined.cbegin(), kQtOptionsJoined.cend(), begins))
        return 1;
    return 0;
}

// The first of Qt's standard options among the arguments, or null.
const char *firstQtOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qtOptionSpan(argc, argv, i) > 0)
            return argv[i];
    }
    return nullptr;
}

constexpr char kProgram[] = "oskel-wizard";

QString extraHelp()
{
    return QStringLiteral(
        "\n"
        "Without arguments oskel-wizard opens the configuration wizard's window, which also\n"
        "takes Qt's standard options (-style, -platform, -reverse, -stylesheet...);\n"
        "  %1 bay-7/%2          opens it with the choices of that file, and Save\n"
        "                                         writes back to it.\n"
        "With one of --answers, --fleet, --check, --to-answers or --to-fleet it runs\n"
        "without a window:\n"
        "  %1 --answers depot.answers              writes ./%2\n"
        "  %1 --answers depot.answers --output -   writes the file to standard output\n"
        "  %1 --fleet depot.xlsx --output depot    writes depot/<Name>/%2 per row\n"
        "  %1 --check %2                lists what the wizard could not have written\n"
        "  %1 --to-answers bay-7/%2     the answers that give the file back\n"
        "  %1 --to-fleet depot --output depot.xlsx the sheet that gives the depot back\n"
        "\n"
        "Exit codes:\n"
        "  0  done: files written, or the checked file has no findings\n"
        "  1  refused: a check failed, an answer or a row is wrong, or --check has findings;\n"
        "     nothing was written\n"
        "  2  wrong usage of the command line\n"
        "  3  a file could not be read or written\n")
        .arg(QLatin1String(kProgram), QLatin1String(kConfigFileName));
}

// The modes' options and the two that go with them, in the order --help
// lists them; %1 in a description stands for the configuration file's name.
struct OptionText {
    const char *name;
    const char *valueName;
    const char *description;
    const char *defaultValue = "";
};

constexpr OptionText kOptionTexts[] = {
    {"answers", "file",
     "Write the configuration file for the answers in <file> (- reads standard input). "
     "Every check of the wizard runs first; a refused answer writes nothing."},
    {"fleet", "sheet",
     "Write one configuration file per row of the spreadsheet <sheet> (.xlsx, .ods or "
     "CSV), whose header row holds the answers' names; every row is checked before any "
     "file is written."},
    {"check", "file",
     "Report, with line numbers, everything in the configuration file <file> that the "
     "wizard could not have written."},
    {"to-answers", "file",
     "Write the answers file that gives the configuration file <file> back through "
     "--answers: only the answers that differ from the untouched window."},
    {"to-fleet", "folder",
     "Write the spreadsheet that gives the chargers' files under <folder> back "
     "through --fleet: one row per folder that holds a %1; an --output name "
     "ending in .xlsx or .ods gives a workbook of text cells, any other CSV."},
    {"output", "path",
     "With --answers: the file to write (default ./%1; a folder gets %1 inside; - "
     "writes to standard output). With --fleet: the folder for the chargers' files. "
     "With --to-answers and --to-fleet: the file to write (default and -: standard "
     "output)."},
    {"name-column", "column",
     "With --fleet: the column whose value names each charger's folder (default: Name).", "Name"},
};

QCommandLineOption optionOf(const OptionText &text)
{
    return QCommandLineOption(
        QLatin1String(text.name),
        QString::fromUtf8(text.description).replace(QLatin1String("%1"), QLatin1String(kConfigFileName)),
        QLatin1String(text.valueName), QLatin1String(text.defaultValue));
}

std::array<QCommandLineOption, std::size(kOptionTexts)> commandLineOptions()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array{optionOf(kOptionTexts[I])...};
    }(std::make_index_sequence<std::size(kOptionTexts)>{});
}

int usageError(const QString &text)
{
    printError(QStringLiteral("%1: %2").arg(QLatin1String(kProgram), text));
    printError(QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(kProgram)));
    return ExitUsage;
}

// The arguments that are none of Qt's standard options.
std::vector<const char *> ownArguments(int argc, char *argv[])
{
    std::vector<const char *> own;
    for (int i = 1; i < argc;) {
        const int span = qtOptionSpan(argc, argv, i);
        if (span == 0)
            own.push_back(argv[i++]);
        i += span;
    }
    return own;
}

} // namespace

bool requested(int argc, char *argv[])
{
    // One configuration file opens in the window.
    const std::vector<const char *> own = ownArguments(argc, argv);
    return own.size() > 1 || (own.size() == 1 && (own.front()[0] == '-' || own.front()[0] == '\0'));
}

int judgeWindowFile(int argc, char *argv[])
{
    const std::vector<const char *> own = ownArguments(argc, argv);
    if (own.empty())
        return ExitOk;
    const QString path = QFile::decodeName(own.front());
    if (inExistingFolder(path))
        return ExitOk;
    printError(QStringLiteral("%1: cannot open %2: there is no folder %3")
                   .arg(QLatin1String(kProgram), path, QFileInfo(path).path()));
    return ExitUsage;
}

int run(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(WIZARD_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration wizard for AC chargers: writes and checks the charger's "
                       "configuration file \"%1\".").arg(QLatin1String(kConfigFileName)));
    // Not addHelpOption(): it would also offer --help-all, for Qt's options,
    // which are the window's.
    const QCommandLineOption help({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const auto options = commandLineOptions();
    for (const QCommandLineOption &option : options)
        parser.addOption(option);
    const auto &[answers, fleet, check, toAnswers, toFleet, output, nameColumn] = options;

    if (const char *qtOption = firstQtOption(argc, argv))
        return usageError(QStringLiteral("%1 is an option of the window; it does not apply to "
                                         "--answers, --fleet or --check")
                              .arg(QString::fromLocal8Bit(qtOption)));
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

    const QCommandLineOption *const modeOptions[] = {&answers, &fleet, &check, &toAnswers, &toFleet};
    const auto modes = std::count_if(std::begin(modeOptions), std::end(modeOptions),
                                     [&](const QCommandLineOption *mode) { return parser.isSet(*mode); });
    if (modes != 1)
        return usageError(modes == 0 ? QStringLiteral("choose what to do: --answers, --fleet, --check, "
                                                      "--to-answers or --to-fleet")
                                     : QStringLiteral("--answers, --fleet, --check, --to-answers and "
                                                      "--to-fleet cannot be combined"));
    for (const QCommandLineOption &option : options) {
        if (parser.values(option).size() > 1)
            return usageError(QStringLiteral("--%1 is given twice").arg(option.names().front()));
    }
    for (const QCommandLineOption *option : modeOptions) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return usageError(QStringLiteral("--%1 needs a file name").arg(option->names().front()));
    }
    if (parser.isSet(nameColumn) && !parser.isSet(fleet))
        return usageError(QStringLiteral("--name-column applies to --fleet only"));

    if (parser.isSet(answers))
        return runAnswers(parser.value(answers), parser.value(output));
    if (parser.isSet(toAnswers))
        return runToAnswers(parser.value(toAnswers), parser.value(output));
    if (parser.isSet(toFleet))
        return runToFleet(parser.value(toFleet), parser.value(output));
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
