// The program's two parts, which oskel-wizard (main.cpp) loads from the
// program's parts folder: the window (window_part.cpp), with Qt Gui, Qt
// Widgets and the libraries under them, and the command-line modes
// (modes_part.cpp), with Qt Core alone. A mode then starts without the
// window's libraries, whose loading took more than half of its start.
#pragma once

// Each part's entry point: runs the part as main() would and returns the
// exit code. `argc` outlives the part's application object, which keeps it.
using ProgramPartEntry = int (*)(int &argc, char **argv);
inline constexpr char kProgramPartEntry[] = "oskel_wizard_part";

#define PROGRAM_PART_ENTRY extern "C" __attribute__((visibility("default"))) int oskel_wizard_part
