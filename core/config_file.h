// The configuration file "NorvoEVSEConfig", byte for byte as the chargers
// parse it: composed in memory from a snapshot of the choices, and read back
// into one.
#pragma once

#include "core/WizardChoices.h"
#include "core/choices.h"
#include "core/fields.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

inline constexpr char kConfigFileName[] = "NorvoEVSEConfig";

// Far more than any configuration file the wizard writes: a larger file is
// refused before it is read.
inline constexpr qint64 kConfigFileMostBytes = 1024 * 1024;

// The whole file: CR LF line ends, typed texts in Windows-1252.
QByteArray composeConfigFile(const WizardChoices &choices);

// composeConfigFile(a) == composeConfigFile(b), for choices that differ in
// the field `changed` alone, told without composing either file.
bool composesSameFile(const WizardChoices &a, const WizardChoices &b, FieldId changed);

// One thing in a file that the wizard could not have written, on its line.
struct ConfigFinding {
    int line = 0;
    QString text;
    // A value the wizard lets through after warning about it while it was
    // typed (a port above 65535, pasted text in a number field): reported,
    // but the wizard could have written it.
    bool warning = false;
};

struct ConfigReading {
    // What the file's lines stand for. A missing line is an empty field, a
    // list with no choice or a clear box; a line whose value the wizard could
    // not have written leaves its field empty (its box ticked).
    WizardChoices choices;
    // The first kMostListed, in line order; only warnings for a file the
    // wizard could have written.
    std::vector<ConfigFinding> findings;
    // The others, counted.
    qsizetype unlistedFaults = 0;
    qsizetype unlistedWarnings = 0;
};

// Reads a file as the charger would, whatever its bytes.
ConfigReading readConfigFile(const QByteArray &file);
