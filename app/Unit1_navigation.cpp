// Step navigation: Next, Back and the one page each step shows.
#include "app/Unit1.h"

#include "core/conditions.h"
#include "core/navigation.h"
#include "core/pages.h"
#include "platform/messages.h"

// At the last step, a ConfigSaved of 1 closes the window; otherwise the message is shown and
// `next` keeps its starting value, so the same page comes up again. On the other steps a check
// result of -1 returns before CurrentStep is changed, which leaves the user on the page that
// failed.
void TForm1::Next_btnClick()
{
    // Read once, so that the page check and the choice of the following step go by the same
    // answers.
    const WizardChoices choices = Choices();
    int next = StepFinish;
    if (CurrentStep == StepFinish) {
        if (ConfigSaved == 1) {
            close();
            return;
        }
        platform::messageBox(QStringLiteral("Please Save Configuration file!!"),
                             QStringLiteral("Warning"));
    } else {
        const std::optional<WizardPage> checked = checkBeforeLeaving(CurrentStep, choices);
        if (checked && RunCheckOf(*checked) == -1)
            return;
        next = stepAfter(CurrentStep, choices);
    }
    CurrentStep = next;
    ShowStep(CurrentStep);
}

void TForm1::Back_btnClick()
{
    // Answers may be changed after going back, so the last step has to ask for a save again.
    ConfigSaved = 0;
    CurrentStep = stepBefore(CurrentStep, Choices());
    ShowStep(CurrentStep);
}

void TForm1::ShowStep(int step)
{
    // Undoes the "Done" caption that the end page sets below, which would otherwise remain after
    // Back.
    Next_btn->setText(QStringLiteral("Next"));
    const WizardPage page = pageOf(step, Choices());
    BuildPage(page);
    QWidget *shown = SheetOf(page);
    // Show the new tab first, so that the tab widget never falls back to another page.
    PageControl->setTabVisible(PageControl->indexOf(shown), true);
    PageControl->setCurrentWidget(shown);
    for (const PageRow &row : kPages) {
        if (row.page != page)
            PageControl->setTabVisible(PageControl->indexOf(SheetOf(row.page)), false);
    }

    Back_btn->setVisible(step != StepSystem);
    Next_btn->show();
    if (shown == Network_Wifi_TabSheet) {
        Wifi_Option_GroupBox->hide();
        Wifi_Security_Panel->hide();
        Wifi_WEP_Key_Panel->hide();
        UpdateWifiIpEdits();
        UpdateWifiIpGroup();
        UpdateWifiSecurityPanels();
        UpdateWifiOptionGroup();
    } else if (shown == Network_3G_sheet) {
        Network_3G_Operator_Edit->setFocus();
    } else if (shown == Auth_SNMP_sheet) {
        SMNP_Port_Edit->setFocus();
    } else if (shown == Auth_OCPP_sheet) {
        const WizardChoices c = Choices();
        // The policy box's enabled state is set only when the local list applies; otherwise it
        // stays as it was.
        OCPP_Sub_GroupBox->setVisible(localListApplies(c));
        if (localListApplies(c))
            OCPP_Offline_Policy_ComboBox->setEnabled(offlinePolicyApplies(c));
    } else if (shown == End_TabSheet) {
        Next_btn->setText(QStringLiteral("Done"));
        Save_btn->show();
    }
    AnnouncePage();
}
