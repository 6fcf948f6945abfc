/*
 * Sorts argv into Qt's standard options and the rest, by matching each argument against
 * kWindowOptions and learning how many arguments it spans. The walks start at 1, past the
 * program's name. Those that look for a file step over whole spans, so that an option's value is
 * not taken for one: in "-style Fusion a.conf" the file is a.conf.
 */
#include "cli/window_arguments.h"

#include <string_view>

namespace cli {

namespace {

// 0 when the argument at `index` is none of Qt's standard options, else how
// many arguments the option spans.
int windowOptionSpan(int argc, char *argv[], int index)
{
    std::string_view arg = argv[index];
    if (arg.size() < 2 || arg[0] != '-')
        return 0;
    // "-platform" and "--platform" both leave "platform"; a bare "--" leaves an empty name, which
    // matches no option.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    for (const WindowOption &option : kWindowOptions) {
        const bool joined = arg.size() > option.name.size() && arg.starts_with(option.name)
            && arg[option.name.size()] == '=';
        switch (option.form) {
        case WindowOptionForm::Alone:
            if (arg == option.name)
                return 1;
            break;
        case WindowOptionForm::ValueOrJoined:
            if (joined)
                return 1;
            [[fallthrough]];
        case WindowOptionForm::WithValue:
            // As the last argument, an option without its value spans 1, which keeps the callers'
            // index from passing argc.
            if (arg == option.name)
                return index + 1 < argc ? 2 : 1;
            break;
        case WindowOptionForm::JoinedOnly:
            if (joined)
                return 1;
            break;
        }
    }
    return 0;
}

} // namespace

const char *firstWindowOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (windowOptionSpan(argc, argv, i) > 0)
            return argv[i];
    }
    return nullptr;
}

bool onlyWindowArguments(int argc, char *argv[])
{
    int files = 0;  // one configuration file opens in the window
    for (int i = 1; i < argc;) {
        const int span = windowOptionSpan(argc, argv, i);
        if (span == 0) {
            if (argv[i][0] == '-' || argv[i][0] == '\0' || ++files > 1)
                return false;
            ++i;
        }
        i += span;
    }
    return true;
}

const char *fileToOpen(int argc, char *argv[])
{
    for (int i = 1; i < argc;) {
        const int span = windowOptionSpan(argc, argv, i);
        if (span == 0)
            return argv[i];
        i += span;
    }
    return nullptr;
}

} // namespace cli
