/*
 * Yields an empty byte array for all choices, without reading them.
 */
#include "config_file.h"

QByteArray composeConfigFile(const WizardChoices &) { return {}; }
