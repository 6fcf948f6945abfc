// The program's name, as its messages give it: each line the program writes
// of its own to standard error begins with kProgramPrefix. Plain C++: the
// program's entry point (app/main.cpp) includes it too.
#pragma once

#include <array>
#include <cstddef>

namespace platform {

// The command, as messages name it.
inline constexpr char kProgram[] = "oskel-wizard";

namespace detail {
inline constexpr auto programPrefix = [] {
    std::array<char, sizeof kProgram + 2> prefix{};
    for (std::size_t i = 0; i + 1 < sizeof kProgram; ++i)
        prefix[i] = kProgram[i];
    prefix[sizeof kProgram - 1] = ':';
    prefix[sizeof kProgram] = ' ';
    return prefix;  // and the closing '\0'
}();
} // namespace detail

// "oskel-wizard: ", which begins each of the program's own messages.
inline constexpr const char *kProgramPrefix = detail::programPrefix.data();

} // namespace platform
