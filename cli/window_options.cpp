#include "cli/window_options.h"
#include "platform/window_start.h"

#include <QStringList>

#include <algorithm>
#include <string_view>

namespace cli {

namespace {

enum class Form {
    Alone,           // -reverse
    WithValue,       // -platform xcb
    ValueOrJoined,   // -style Fusion, or -style=Fusion
    JoinedOnly,      // -qmljsdebugger=port:1234
};

struct WindowOption {
    std::string_view name;
    Form form;
    const char *valueName;
    const char *description;
};

constexpr WindowOption kWindowOptions[] = {
    {"platform", Form::WithValue, "name", "the platform plugin: xcb, wayland, offscreen..."},
    {"platformpluginpath", Form::WithValue, "path", "where to look for platform plugins"},
    {"platformtheme", Form::WithValue, "name", "the platform theme"},
    {"plugin", Form::WithValue, "name", "an input plugin to load"},
    {"qwindowgeometry", Form::WithValue, "geometry", "the window's size and place, like 509x557+40+40"},
    {"qwindowicon", Form::WithValue, "icon", "the window's icon"},
    {"qwindowtitle", Form::WithValue, "title", "the window's title"},
    {"session", Form::WithValue, "id", "the session to restore"},
    {"style", Form::ValueOrJoined, "style", "the widgets' style, like Fusion"},
    {"stylesheet", Form::ValueOrJoined, "file", "a Qt style sheet for the window"},
    {"display", Form::WithValue, "display", "the X display to open (xcb)"},
    {"geometry", Form::WithValue, "geometry", "as -qwindowgeometry (xcb)"},
    {"title", Form::WithValue, "title", "as -qwindowtitle (xcb)"},
    {"reverse", Form::Alone, nullptr, "lays the window out from right to left"},
    {"widgetcount", Form::Alone, nullptr, "counts the widgets left at the end"},
    {"qmljsdebugger", Form::JoinedOnly, "settings", "Qt's QML debugger (unused by the wizard)"},
};

// 0 when the argument at `index` is none of Qt's standard options, else how
// many arguments the option spans.
int windowOptionSpan(int argc, char *argv[], int index)
{
    std::string_view arg = argv[index];
    if (arg.size() < 2 || arg[0] != '-')
        return 0;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    for (const WindowOption &option : kWindowOptions) {
        const bool joined = arg.size() > option.name.size() && arg.starts_with(option.name)
            && arg[option.name.size()] == '=';
        switch (option.form) {
        case Form::Alone:
            if (arg == option.name)
                return 1;
            break;
        case Form::ValueOrJoined:
            if (joined)
                return 1;
            [[fallthrough]];
        case Form::WithValue:
            if (arg == option.name)
                return index + 1 < argc ? 2 : 1;
            break;
        case Form::JoinedOnly:
            if (joined)
                return 1;
            break;
        }
    }
    return 0;
}

} // namespace

const char *firstWindowOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (windowOptionSpan(argc, argv, i) > 0)
            return argv[i];
    }
    return nullptr;
}

RUNS_AT_WINDOW_START bool onlyWindowArguments(int argc, char *argv[])
{
    int files = 0;  // one configuration file opens in the window
    for (int i = 1; i < argc;) {
        const int span = windowOptionSpan(argc, argv, i);
        if (span == 0) {
            if (argv[i][0] == '-' || argv[i][0] == '\0' || ++files > 1)
                return false;
            ++i;
        }
        i += span;
    }
    return true;
}

RUNS_AT_WINDOW_START const char *fileToOpen(int argc, char *argv[])
{
    for (int i = 1; i < argc;) {
        const int span = windowOptionSpan(argc, argv, i);
        if (span == 0)
            return argv[i];
        i += span;
    }
    return nullptr;
}

QString windowOptionsHelp()
{
    QStringList names;
    for (const WindowOption &option : kWindowOptions) {
        QString name = u'-' + QString::fromLatin1(option.name.data(), qsizetype(option.name.size()));
        if (option.form == Form::JoinedOnly)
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
