// A message of the program's own, as it writes it to standard error.
#pragma once

#include "platform/program_name.h"

#include <QString>

namespace platform {

// "oskel-wizard: " and the text.
inline QString programMessage(const QString &text)
{
    return QLatin1String(kProgramPrefix) + text;
}

} // namespace platform
