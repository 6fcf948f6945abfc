/*
 * Compares four octets with the upper bound 255 and gives null as the alert of every step. With
 * 255 as the largest octet the result is 1, with 256 it is -1.
 */
#include "checks.h"

int OctetsInRange(int first, int second, int third, int fourth)
{
    return (first > 255 || second > 255 || third > 255 || fourth > 255) ? -1 : 1;
}

const char *systemStepAlert(const WizardChoices &) { return nullptr; }
const char *wifiStepAlert(const WizardChoices &) { return nullptr; }
const char *threeGStepAlert(const WizardChoices &) { return nullptr; }
const char *ocppStepAlert(const WizardChoices &) { return nullptr; }
const char *snmpStepAlert(const WizardChoices &) { return nullptr; }

const char *stepAlert(StepCheck, const WizardChoices &) { return nullptr; }
