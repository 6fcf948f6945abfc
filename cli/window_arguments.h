// Qt's standard options, which the window's application object takes (with
// one dash or two), and which no command-line mode takes. Plain C++ without
// Qt: the program's entry point (app/main.cpp) tells the window from a mode
// with it before it loads either part.
#pragma once

#include <string_view>

namespace cli {

enum class WindowOptionForm {
    Alone,           // -reverse
    WithValue,       // -platform xcb
    ValueOrJoined,   // -style Fusion, or -style=Fusion
    JoinedOnly,      // -qmljsdebugger=port:1234
};

struct WindowOption {
    std::string_view name;
    WindowOptionForm form;
    const char *valueName;
    const char *description;
};

inline constexpr WindowOption kWindowOptions[] = {
    {"platform", WindowOptionForm::WithValue, "name", "the platform plugin: xcb, wayland, offscreen..."},
    {"platformpluginpath", WindowOptionForm::WithValue, "path", "where to look for platform plugins"},
    {"platformtheme", WindowOptionForm::WithValue, "name", "the platform theme"},
    {"plugin", WindowOptionForm::WithValue, "name", "an input plugin to load"},
    {"qwindowgeometry", WindowOptionForm::WithValue, "geometry", "the window's size and place, like 509x557+40+40"},
    {"qwindowicon", WindowOptionForm::WithValue, "icon", "the window's icon"},
    {"qwindowtitle", WindowOptionForm::WithValue, "title", "the window's title"},
    {"session", WindowOptionForm::WithValue, "id", "the session to restore"},
    {"style", WindowOptionForm::ValueOrJoined, "style", "the widgets' style, like Fusion"},
    {"stylesheet", WindowOptionForm::ValueOrJoined, "file", "a Qt style sheet for the window"},
    {"display", WindowOptionForm::WithValue, "display", "the X display to open (xcb)"},
    {"geometry", WindowOptionForm::WithValue, "geometry", "as -qwindowgeometry (xcb)"},
    {"title", WindowOptionForm::WithValue, "title", "as -qwindowtitle (xcb)"},
    {"reverse", WindowOptionForm::Alone, nullptr, "lays the window out from right to left"},
    {"widgetcount", WindowOptionForm::Alone, nullptr, "counts the widgets left at the end"},
    {"qmljsdebugger", WindowOptionForm::JoinedOnly, "settings", "Qt's QML debugger (unused by the wizard)"},
};

// The first of Qt's standard options among the arguments, or null.
const char *firstWindowOption(int argc, char *argv[]);

// Whether the arguments are the window's only: Qt's standard options and at
// most one configuration file to open.
bool onlyWindowArguments(int argc, char *argv[]);

// The configuration file among the window's arguments, or null.
const char *fileToOpen(int argc, char *argv[]);

} // namespace cli
