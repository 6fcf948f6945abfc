/*
 * Works out the way through the wizard from the choices alone, keeping no record of the steps
 * visited. stepAfter and stepBefore must therefore stay mirror images, or Back would land on a
 * step that Next had skipped. The other functions look pages up in kPages.
 */
#include "core/navigation.h"

#include "core/conditions.h"
#include "core/pages.h"

std::optional<WizardPage> checkBeforeLeaving(int step, const WizardChoices &c)
{
    for (const PageRow &row : kPages) {
        if (row.step == step && row.checked && row.checked(c))
            return row.page;
    }
    return std::nullopt;
}

int stepAfter(int step, const WizardChoices &c)
{
    switch (step) {
    case StepSystem:
        // A reset to default outranks the network setting: with both ticked, Next goes straight
        // from step 1 to step 4.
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

// Of a step's pages, the one whose condition holds, else the one without.
WizardPage pageOf(int step, const WizardChoices &c)
{
    WizardPage otherwise = WizardPage::System;
    for (const PageRow &row : kPages) {
        if (row.step != step)
            continue;
        // Only remembered, because a later row may still hold: OCPP stands before SNMP in the
        // table.
        if (!row.shown)
            otherwise = row.page;
        else if (row.shown(c))
            return row.page;
    }
    return otherwise;
}

const char *pageName(WizardPage page)
{
    return pageRow(page).name;
}
