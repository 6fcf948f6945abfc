// oskel-wizard: the charger configuration wizard. It loads the window's part
// of the program, or for a mode's arguments the command-line modes' part.
#include "app/program_parts.h"
#include "cli/window_arguments.h"
#include "platform/program_name.h"
#include "storage/loadable_code.h"

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <string>

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write, which is reported
    // like any other, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const char *const part = cli::onlyWindowArguments(argc, argv) ? "oskel-wizard-window.so" : "oskel-wizard-modes.so";
    std::string why;
    if (const std::string path = partFilePath(part, why); !path.empty()) {
        if (const std::string refused = codeFileProblem(path.c_str()); !refused.empty()) {
            std::fprintf(stderr, "%srefusing to load a part of the program: %s\n", platform::kProgramPrefix,
                         refused.c_str());
            return 127;
        }
        void *const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (const auto entry = library ? reinterpret_cast<ProgramPartEntry>(dlsym(library, kProgramPartEntry)) : nullptr)
            return entry(argc, argv);
        why = dlerror();  // it names the path
    }
    std::fprintf(stderr, "%scannot load a part of the program (%s); the installation is incomplete\n",
                 platform::kProgramPrefix, why.c_str());
    return 127;
}
