// Step checks: the window's side. The decisions are in checks.cpp; these
// members read the controls, show the first failing test's alert and answer
// -1, or answer the pass value. They change no control and move no focus.
// An octet text that is no number raises EConvertError out of the check, for
// the event boundary to report.
#include "app/Unit1.h"

#include "core/checks.h"
#include "platform/messages.h"

namespace {
int verdict(Alert alert, int pass)
{
    if (!alert)
        return pass;
    platform::messageBox(QString::fromLatin1(alert.text), QString::fromLatin1(kAlertTitle));
    return -1;
}
} // namespace

// The System check passes with 0, the others with 1.
int TForm1::RunStepCheck(WizardPage page)
{
    return verdict(stepAlert(page, Choices()), page == WizardPage::System ? 0 : 1);
}

int TForm1::CheckSystemStep() { return RunStepCheck(WizardPage::System); }
int TForm1::CheckWifiStep() { return RunStepCheck(WizardPage::Wifi); }
int TForm1::Check3GStep() { return RunStepCheck(WizardPage::ThreeG); }
int TForm1::CheckOcppStep() { return RunStepCheck(WizardPage::Ocpp); }
int TForm1::CheckSnmpStep() { return RunStepCheck(WizardPage::Snmp); }

int TForm1::OctetsInRange(int first, int second, int third, int fourth)
{
    return ::OctetsInRange(first, second, third, fourth);
}
