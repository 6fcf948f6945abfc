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

int TForm1::CheckSystemStep() { return verdict(systemStepAlert(Choices()), 0); }
int TForm1::CheckWifiStep() { return verdict(wifiStepAlert(Choices()), 1); }
int TForm1::Check3GStep() { return verdict(threeGStepAlert(Choices()), 1); }
int TForm1::CheckOcppStep() { return verdict(ocppStepAlert(Choices()), 1); }
int TForm1::CheckSnmpStep() { return verdict(snmpStepAlert(Choices()), 1); }

int TForm1::OctetsInRange(int first, int second, int third, int fourth)
{
    return ::OctetsInRange(first, second, third, fourth);
}
