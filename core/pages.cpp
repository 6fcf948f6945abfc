/*
 * Holds the table of pages that the navigation searches, with conditions as function pointers
 * evaluated against the current choices. Position and page number must agree, since pageRow
 * indexes the table without a search.
 */
#include "core/pages.h"

// Declared extern in the header, so defined here with external linkage.
constexpr std::array<PageRow, std::size_t(WizardPage::Finish) + 1> kPages{{
    {.page = WizardPage::System, .name = "System", .step = StepSystem, .checked = settingsChosen},
    {.page = WizardPage::Wifi, .name = "Wi-Fi", .step = StepNetwork, .shown = wifiInterface,
     .onRoute = wifiPageApplies, .checked = wifiInterface},
    {.page = WizardPage::ThreeG, .name = "3G", .step = StepNetwork, .onRoute = threeGPageApplies,
     .checked = threeGInterface},
    {.page = WizardPage::Ocpp, .name = "OCPP", .step = StepBackend, .onRoute = ocppPageApplies,
     .checked = ocppPageApplies},
    {.page = WizardPage::Snmp, .name = "SNMP", .step = StepBackend, .shown = snmpBackendRouted,
     .onRoute = snmpPageApplies, .checked = snmpPageApplies},
    {.page = WizardPage::Finish, .name = "Finish", .step = StepFinish},
}};

namespace {
constexpr bool eachAtItsNumber()
{
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        if (std::size_t(kPages[i].page) != i)
            return false;
    }
    return true;
}
// Also catches a row left out: the array would be filled up with an empty last row, whose page is
// 0 instead of 5.
static_assert(eachAtItsNumber(), "kPages holds each page at its WizardPage's number");
} // namespace

const PageRow &pageRow(WizardPage page)
{
    return kPages[std::size_t(page)];
}

bool pageInFile(WizardPage page, const WizardChoices &c)
{
    const Condition onRoute = pageRow(page).onRoute;
    // System and Finish have no condition, so they count as in the file on every route.
    return !onRoute || onRoute(c);
}
