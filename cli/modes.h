// The command-line modes, one row each: the option that chooses it, its
// argument, its help, where its output goes and what runs it. The help text,
// the usage errors and the dispatch all come from this table.
#pragma once

#include <QString>
#include <optional>

namespace cli {

// Where a mode's --output goes.
enum class OutputKind {
    ConfigurationFile,  // default ./NorvoEVSEConfig; a folder gets the file inside; - standard output
    Folder,             // needed: the folder for the chargers' folders
    Text,               // default and -: standard output
    None,               // the mode writes nothing
};

// What a mode is asked to do, as the command line gives it.
struct ModeRequest {
    QString input;       // the mode's argument: a file, a folder, or - for standard input
    QString output;      // where the output goes, its default applied: - for standard output
    std::optional<QString> nameColumn;  // --name-column, when given
    std::optional<QString> sheet;       // --sheet: the workbook's sheet to read, when given
    bool verbose = false;               // --verbose: also what is sound
    bool dryRun = false;                // --dry-run: say what would be written, write nothing
};

struct ModeExample {
    const char *arguments = nullptr;  // after the program's name; nullptr: none
    const char *what = nullptr;
};

// A row of the table, its fields named where it is written; the options a
// mode does not take are left out.
struct Mode {
    const char *option = nullptr;       // "answers" for --answers
    const char *valueName = nullptr;    // its argument, as --help names it
    const char *description = nullptr;  // %1 stands for the configuration file's name
    OutputKind output = OutputKind::None;
    bool takesNameColumn = false;  // --name-column
    bool takesSheet = false;       // --sheet: it reads a workbook's sheet
    bool takesVerbose = false;     // --verbose
    bool takesDryRun = false;      // --dry-run: it tells what it would write instead
    int (*run)(const ModeRequest &) = nullptr;
    ModeExample examples[2] = {};  // for --help, %1 as above
};

// The default of --name-column, and the column --to-fleet writes the names in.
inline constexpr char kNameColumn[] = "Name";

int runAnswers(const ModeRequest &request);
int runFleet(const ModeRequest &request);
int runCheck(const ModeRequest &request);
int runToAnswers(const ModeRequest &request);
int runToFleet(const ModeRequest &request);

} // namespace cli
