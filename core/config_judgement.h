// A configuration file judged as a whole by the wizard's own step checks and
// writer: whether the window could have written these settings together.
#pragma once

#include "core/config_settings.h"

// `choices` are those the settings stand for.
void judgeAsAWhole(const FileSettings &settings, const std::vector<RawLine> &lines, WizardChoices choices,
                   ConfigFindings &findings);
