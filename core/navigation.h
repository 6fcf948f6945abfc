// Which page each step shows, which check guards leaving it, and where Next
// and Back go: plain functions of the System page's choices.
#pragma once

#include "core/WizardChoices.h"

#include <optional>

enum WizardStep : int {
    StepSystem = 1,
    StepNetwork = 2,
    StepBackend = 3,
    StepFinish = 4,
};

enum class WizardPage { System, Wifi, ThreeG, Ocpp, Snmp, Finish };

// A page's name, as headings outside the window call it: "System", "Wi-Fi", ...
const char *pageName(WizardPage page);

// The page whose check Next runs before it leaves `step`; none when Next
// runs no check there.
std::optional<WizardPage> checkBeforeLeaving(int step, const WizardChoices &choices);

// The step Next goes to from `step` once its check has passed. From the
// Finish step Next stays there (Done closes the window instead).
int stepAfter(int step, const WizardChoices &choices);

// The step Back goes to from `step`: the way Next came, retraced.
int stepBefore(int step, const WizardChoices &choices);

// The one page shown on `step`.
WizardPage pageOf(int step, const WizardChoices &choices);
