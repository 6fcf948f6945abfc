// Functions of the command-line and storage code that the window's start
// runs too, marked so that they lie beside the window's own start code.
#pragma once

// The compiler puts a function so marked among the program's hot code, which
// the linker places together at the start of the program's code. The kernel
// maps 64 KiB around each page of code a program first runs, so a few such
// functions spread over the command-line modes' code would have the window
// map pages of those modes it never runs.
#define RUNS_AT_WINDOW_START __attribute__((hot))
