/*
 * Asks isatty about the stream's descriptor; Error, like a value outside the enumeration, ends at
 * standard error.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace platform {

bool isTerminal(Stream stream)
{
    switch (stream) {
    case Stream::Input:
        return isatty(STDIN_FILENO) != 0;
    case Stream::Output:
        return isatty(STDOUT_FILENO) != 0;
    case Stream::Error:
        break;
    }
    return isatty(STDERR_FILENO) != 0;
}

} // namespace platform
