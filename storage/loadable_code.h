// Where the program's own code files lie, its parts and the workbook module,
// and whether it may load code from one of them (plain C++, for the
// program's entry point too).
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

// The path of `file` in the program's parts folder, which lies at
// WIZARD_PARTS_FROM_PROGRAM from the program's own file, wherever the
// command was found or linked from, in the build tree as installed. Empty,
// with `why` set, when the program's file cannot be told.
std::string partFilePath(const char *file, std::string &why);
