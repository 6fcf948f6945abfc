#include "core/navigation.h"

#include "core/conditions.h"

StepCheck checkBeforeLeaving(int step, const WizardChoices &c)
{
    switch (step) {
    case StepSystem:
        return c.resetToDefault ? StepCheck::None : StepCheck::System;
    case StepNetwork:
        if (wifiInterface(c))
            return StepCheck::Wifi;
        return threeGInterface(c) ? StepCheck::ThreeG : StepCheck::None;
    case StepBackend:
        if (!c.authModeChecked)
            return StepCheck::None;
        if (ocppBackendRouted(c))
            return StepCheck::Ocpp;
        return snmpBackendRouted(c) ? StepCheck::Snmp : StepCheck::None;
    default:
        return StepCheck::None;
    }
}

int stepAfter(int step, const WizardChoices &c)
{
    switch (step) {
    case StepSystem:
        if (c.resetToDefault)
            return StepFinish;
        if (c.networkSetting)
            return StepNetwork;
        return backendApplies(c) ? StepBackend : StepFinish;
    case StepNetwork:
        return backendApplies(c) ? StepBackend : StepFinish;
    default:
        return StepFinish;
    }
}

int stepBefore(int step, const WizardChoices &c)
{
    switch (step) {
    case StepFinish:
        if (c.resetToDefault)
            return StepSystem;
        if (backendApplies(c))
            return StepBackend;
        return c.networkSetting ? StepNetwork : StepSystem;
    case StepBackend:
        return c.networkSetting ? StepNetwork : StepSystem;
    default:
        return StepSystem;
    }
}

WizardPage pageOf(int step, const WizardChoices &c)
{
    switch (step) {
    case StepNetwork:
        return wifiInterface(c) ? WizardPage::Wifi : WizardPage::ThreeG;
    case StepBackend:
        return snmpBackendRouted(c) ? WizardPage::Snmp : WizardPage::Ocpp;
    case StepFinish:
        return WizardPage::Finish;
    default:
        return WizardPage::System;
    }
}

const char *pageName(WizardPage page)
{
    switch (page) {
    case WizardPage::System:
        return "System";
    case WizardPage::Wifi:
        return "Wi-Fi";
    case WizardPage::ThreeG:
        return "3G";
    case WizardPage::Ocpp:
        return "OCPP";
    case WizardPage::Snmp:
        return "SNMP";
    case WizardPage::Finish:
        break;
    }
    return "Finish";
}
