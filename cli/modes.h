// The three command-line modes; each returns the program's exit code.
#pragma once

#include <QString>

namespace cli {

// --answers FILE [--output PATH]
int runAnswers(const QString &answersPath, const QString &outputPath);

// --fleet CSV --output DIR [--name-column COLUMN]
int runFleet(const QString &csvPath, const QString &outputDir, const QString &nameColumn);

// --check FILE
int runCheck(const QString &path);

} // namespace cli
