// The command-line modes; each returns the program's exit code.
#pragma once

#include <QString>

namespace cli {

// --answers FILE [--output PATH]
int runAnswers(const QString &answersPath, const QString &outputPath);

// --fleet CSV --output DIR [--name-column COLUMN]
int runFleet(const QString &csvPath, const QString &outputDir, const QString &nameColumn);

// --check FILE
int runCheck(const QString &path);

// --to-answers FILE [--output PATH]
int runToAnswers(const QString &configPath, const QString &outputPath);

// --to-fleet DIR [--output CSV]
int runToFleet(const QString &depotPath, const QString &outputPath);

} // namespace cli
