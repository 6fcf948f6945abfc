// The program's command-line modes: started with arguments, oskel-wizard
// turns answers into configuration files and checks such files, without a
// window and without a display. Plain C++: the program's entry point
// (app/main.cpp) includes it too.
#pragma once

#include "platform/program_name.h"

namespace cli {

using platform::kProgram;

enum ExitCode : int {
    ExitOk = 0,         // done: files written, or a file checked clean
    ExitRefused = 1,    // the input was refused: a check failed, an answer or a finding was reported
    ExitUsage = 2,      // the command line itself is wrong
    ExitFileError = 3,  // a file could not be read or written
};

// The one configuration file the window is to open, judged before any
// window: in a folder that does not exist, or a fleet's sheet (.csv, .xlsx,
// .ods) given without its mode, it is a wrong command line, said in one
// line on standard error (ExitUsage). ExitOk otherwise, also without
// a file.
int judgeWindowFile(int argc, char *argv[]);

// Runs the mode the arguments name and returns the exit code.
int run(int argc, char *argv[]);

} // namespace cli
