// The configuration file "NorvoEVSEConfig": composed in memory from a snapshot
// of the choices, byte for byte as the chargers parse it.
#pragma once

#include "core/WizardChoices.h"

#include <QByteArray>

inline constexpr char kConfigFileName[] = "NorvoEVSEConfig";

// The whole file: CR LF line ends, typed texts in Windows-1252.
QByteArray composeConfigFile(const WizardChoices &choices);
