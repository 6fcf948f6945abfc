// The help on Qt's standard options (cli/window_arguments.h).
#pragma once

#include "cli/window_arguments.h"

#include <QString>

namespace cli {

// The lines --help-all adds for these options.
QString windowOptionsHelp();

} // namespace cli
