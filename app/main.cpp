// oskel-wizard: the charger configuration wizard. It loads the window's part
// of the program, or for a mode's arguments the command-line modes' part.
#include "app/program_parts.h"
#include "cli/window_arguments.h"
#include "platform/program_name.h"
#include "storage/loadable_code.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// The part's file, in the parts folder (WIZARD_PARTS) relative to this
// program's own file, wherever the command was found or linked from; false
// with `why` set when that file cannot be told.
bool partPath(const char *part, char (&path)[PATH_MAX + 64], char (&why)[PATH_MAX + 256])
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length >= ssize_t(sizeof self)) {
        std::snprintf(why, sizeof why, "cannot tell where the program is: /proc/self/exe: %s",
                      std::strerror(length < 0 ? errno : ENAMETOOLONG));
        return false;
    }
    int folder = int(length);
    while (folder > 0 && self[folder - 1] != '/')
        --folder;
    std::snprintf(path, sizeof path, "%.*s%s/%s", folder, self, WIZARD_PARTS, part);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write, which is reported
    // like any other, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const char *const part = cli::onlyWindowArguments(argc, argv) ? "oskel-wizard-window.so" : "oskel-wizard-modes.so";
    char path[PATH_MAX + 64];
    char why[PATH_MAX + 256];  // dlerror() names the path
    if (partPath(part, path, why)) {
        if (const std::string refused = codeFileProblem(path); !refused.empty()) {
            std::fprintf(stderr, "%srefusing to load a part of the program: %s\n", platform::kProgramPrefix,
                         refused.c_str());
            return 127;
        }
        void *const library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (const auto entry = library ? reinterpret_cast<ProgramPartEntry>(dlsym(library, kProgramPartEntry)) : nullptr)
            return entry(argc, argv);
        std::snprintf(why, sizeof why, "%s", dlerror());
    }
    std::fprintf(stderr, "%scannot load a part of the program (%s); the installation is incomplete\n",
                 platform::kProgramPrefix, why);
    return 127;
}
