// Field guards: octet and port values checked while they are typed.
//
// The guards warn and help, they never block: an out-of-range value stays in
// its edit (the step checks refuse it later), and a three-digit octet moves
// the focus on to the next octet of the same address. Text that is no number
// leaves the conversion with EConvertError, which the event boundary reports.
#include "app/Unit1.h"

#include "core/checks.h"
#include "platform/convert.h"
#include "platform/messages.h"

#include <QLineEdit>

namespace {
// From here on an octet has all three digits, so the next octet is due.
constexpr int kThreeDigits = 100;

// Warns of a value above the field's guarded range; true when it did.
bool warnedAbove(const FieldRules &field, int value)
{
    if (value <= guardedMost(field))
        return false;
    platform::messageBox(guardWarning(field), QString::fromLatin1(kGuardTitle));
    return true;
}
} // namespace

// After a three-digit octet the focus moves to the next octet of the same address.
void TForm1::OctetGuard(FieldId field, int octet)
{
    const auto &octets = FieldControlsOf[field].octets;
    // The step check's own conversion, so that a pasted sign is reported now.
    OctetValue = octetValue(octets[std::size_t(octet)]->text());
    if (warnedAbove(kFields[field], OctetValue))
        return;
    if (OctetValue >= kThreeDigits && octet < 3)
        octets[std::size_t(octet) + 1]->setFocus();  // selects its text, so typing on replaces it
}

void TForm1::PortGuard(FieldId field)
{
    OctetValue = StrToInt(FieldControlsOf[field].edit->text());
    warnedAbove(kFields[field], OctetValue);
}
