// The command-line modes' part of the program.
#include "app/program_parts.h"
#include "cli/cli.h"

PROGRAM_PART_ENTRY(int &argc, char **argv)
{
    return cli::run(argc, argv);
}
