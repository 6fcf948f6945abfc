// The choices a configuration file's settings stand for: what a window holds
// once a user has made them in a window without any start texts.
#pragma once

#include "core/WizardChoices.h"
#include "core/config_settings.h"

// The network a key's line belongs to: 0 Wi-Fi, 1 3G, -1 none.
int networkOf(int key);

// The file's network: that of its first network line, among the values the
// wizard could write, else among the others; nullptr for none.
const Setting *firstNetworkLine(const FileSettings &settings);

// The setting of a key among the values the wizard could write.
const Setting *settingOf(const FileSettings &settings, int key);

// A missing line stands for an empty field, a list with no choice or a
// clear box, not for a designed start text. A line whose value the wizard
// could not write ticks its box but leaves its field empty.
WizardChoices choicesOfSettings(const FileSettings &settings);
