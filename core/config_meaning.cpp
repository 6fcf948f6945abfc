/*
 * Turns settings into the choices they stand for. It starts from choices without start texts,
 * takes in each writable line, ticks the boxes of the unwritable ones, and then derives what no
 * single line says: the network, and the authentication mode, whose code depends on the RFID
 * choice.
 */
#include "core/config_meaning.h"

#include "core/config_file.h"
#include "core/fields.h"
#include "platform/convert.h"

#include <algorithm>

namespace {

WizardChoices emptyChoices()
{
    WizardChoices choices;
    // A start text left in place would make a missing line look like a filled field, so a new
    // start text in WizardChoices must be cleared here too.
    choices.ocppChargeBoxId.clear();
    choices.ocppChargePointModel.clear();
    choices.ocppTimeout.clear();
    choices.snmpPort.clear();
    choices.trapPort.clear();
    choices.wifiNetmask = {};
    return choices;
}

void take(const Setting &s, WizardChoices &choices)
{
    const FieldRules &rules = kFields[*fieldOfKey(s.key)];
    switch (rules.kind) {
    case FieldKind::Tick:
        choices.*rules.tick = true;
        break;
    case FieldKind::TickedChoice:
    case FieldKind::Choice:
        if (rules.tick)
            choices.*rules.tick = true;
        // This line holds the item's own text and not its number, so the index is looked up; -1
        // stands for no match.
        if (s.key == KeyMaxChargingCurrent) {
            const auto item = std::find(rules.items.begin(), rules.items.end(), s.value);
            choices.*rules.index = item == rules.items.end() ? -1 : int(item - rules.items.begin());
        }
        else if (s.key != KeyAuthenticationMode)  // set once the RFID choice is known
            choices.*rules.index = s.value.toInt();
        break;
    case FieldKind::Text:
    case FieldKind::Digits:
        choices.*rules.text = fromAnsi(s.value);
        break;
    // Needs a value of four parts: the first three end at a dot, the fourth at the end of the
    // value. With fewer parts `start` would run past the end.
    case FieldKind::Address: {
        Octets address;
        qsizetype start = 0;
        for (QString &octet : address) {
            const qsizetype dot = s.value.indexOf('.', start);
            const qsizetype end = dot < 0 ? s.value.size() : dot;
            octet = QString::fromLatin1(s.value.sliced(start, end - start));
            start = end + 1;
        }
        choices.*rules.address = address;
        break;
    }
    }
}

} // namespace

int networkOf(int key)
{
    switch (keyGroup(key)) {
    case KeyGroup::Wifi:
        return 0;
    case KeyGroup::ThreeG:
        return 1;
    default:
        return -1;
    }
}

const Setting *firstNetworkLine(const FileSettings &settings)
{
    for (const std::vector<Setting> *lines : {&settings.written, &settings.unwritable}) {
        for (const Setting &s : *lines) {
            if (networkOf(s.key) >= 0)
                return &s;
        }
    }
    return nullptr;
}

const Setting *settingOf(const FileSettings &settings, int key)
{
    const auto found = std::find_if(settings.written.cbegin(), settings.written.cend(),
                                    [key](const Setting &s) { return s.key == key; });
    return found == settings.written.cend() ? nullptr : &*found;
}

WizardChoices choicesOfSettings(const FileSettings &settings)
{
    WizardChoices choices = emptyChoices();
    for (const Setting &s : settings.written)
        take(s, choices);
    for (const Setting &s : settings.unwritable) {
        if (bool WizardChoices::*tick = kFields[*fieldOfKey(s.key)].tick)
            choices.*tick = true;
    }
    if (const Setting *network = firstNetworkLine(settings)) {
        choices.networkSetting = true;
        choices.commInterface = networkOf(network->key);
    }
    if (const Setting *auth = settingOf(settings, KeyAuthenticationMode)) {
        const int code = auth->value.toInt();
        // With "RFID:0" code 3 gives index 3. Otherwise the list lacks its first entry, so code 3
        // gives index 2, and code 0 leaves the mode unset.
        if (choices.rfid == 0)
            choices.authMode = code;
        else if (code > 0)
            choices.authMode = code - 1;
    }
    return choices;
}
