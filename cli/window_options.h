// Qt's standard options, which the window's application object takes (with
// one dash or two), and which no command-line mode takes.
#pragma once

#include <QString>

namespace cli {

// The first of Qt's standard options among the arguments, or null.
const char *firstWindowOption(int argc, char *argv[]);

// Whether the arguments are the window's only: Qt's standard options and at
// most one configuration file to open.
bool onlyWindowArguments(int argc, char *argv[]);

// The configuration file among the window's arguments, or null.
const char *fileToOpen(int argc, char *argv[]);

// The lines --help-all adds for these options.
QString windowOptionsHelp();

} // namespace cli
