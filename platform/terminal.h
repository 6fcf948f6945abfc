// Whether the program's standard streams are a terminal, where someone may
// be waiting for it or it for them.
#pragma once

namespace platform {

enum class Stream { Input, Output, Error };

bool isTerminal(Stream stream);

} // namespace platform
