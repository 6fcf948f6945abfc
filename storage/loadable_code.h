// Whether the program may load code from one of its own files: its parts
// and the workbook module (plain C++, for the program's entry point too).
//
// Loaded code runs with the rights of whoever runs the program, an
// administrator's too, so it must be a file that nobody else could have
// changed: one that only its owner may write, in a folder that only its
// owner may write, both owned by the administrator or by the user running
// the program. A copy cut short would end the program with SIGBUS when
// loaded, so it is told as damaged beforehand.
#pragma once

#include <string>

// Empty when the shared object at `path` may be loaded, or cannot be opened
// at all (the loader then says why); else why not, naming the file or its
// folder.
std::string codeFileProblem(const char *path);

// The symbol `entry` of the shared object at `path`, loaded (and kept
// loaded) once codeFileProblem allows it; else null, with `why` set: the
// refusal, or the loader's words.
void *loadedEntry(const char *path, const char *entry, std::string &why);
