// The wizard's answers, one field per row of the window: the words the
// window shows next to it, the rules of the control behind it (its list, the
// most characters it holds, digits only, the range its guard warns outside),
// where the snapshot keeps it (and so its start text) and the
// configuration-file line it feeds. The window builds its controls' rules
// from here alone; which widget shows a field is the window's own affair.
#pragma once

#include "core/WizardChoices.h"
#include "core/choices.h"
#include "core/navigation.h"

#include <QString>

#include <array>
#include <optional>

enum class FieldKind {
    Tick,          // a check box alone: Yes or No
    TickedChoice,  // a check box with the list beside it: an item ticks the box and picks it
    Choice,        // a list
    Text,          // an edit
    Digits,        // an edit that admits the digits 0 to 9 only
    Address,       // four octet edits: 192.168.10.20
};

enum FieldId : int {
    FieldResetToDefault,
    FieldResetConnectorCount,
    FieldRfid,
    FieldNetworkSetting,
    FieldAuthenticationMode,
    FieldOfflineCharge,
    FieldMaxCurrent,
    FieldMaxTime,
    FieldWifiIpMode,
    FieldWifiIpAddress,
    FieldWifiSubmask,
    FieldWifiGateway,
    FieldWifiSecurityType,
    FieldWifiSsid,
    FieldWifiPrivacy,
    FieldWifiAuthentication,
    FieldWifiSecurityKey,
    FieldWifiIdentity,
    FieldWifiPhase1,
    FieldWifiPhase2,
    FieldWepKey,
    Field3GOperator,
    Field3GApn,
    FieldVpnServerIp,
    FieldVpnName,
    FieldVpnPassword,
    FieldVpnPsk,
    FieldOcppHttpSecurity,
    FieldOcppChargeBoxId,
    FieldOcppChargePointModel,
    FieldOcppServerUrl,
    FieldOcppUserId,
    FieldOcppTimeout,
    FieldOcppLocalList,
    FieldOcppOfflinePolicy,
    FieldSnmpPort,
    FieldTrapServerAddress,
    FieldTrapServerPort,
    FieldCount
};

// What a single-line edit holds when its form sets no limit of its own.
inline constexpr int kLineEditMaxLength = 32767;

struct FieldRules {
    const char *name;                      // as the window labels the row
    std::array<const char *, 2> aliases = {};  // other accepted names, or nullptr
    FieldKind kind;
    WizardPage page;                       // the page that shows it
    OptionList items = {};                 // Choice, TickedChoice: every item it can offer
    // The items offered for the answer of the field `offeredBy`, when they
    // depend on it; null: `items`.
    OptionList (*offered)(const WizardChoices &) = nullptr;
    FieldId offeredBy = FieldCount;
    int maxLength = kLineEditMaxLength;    // Text, Digits: the most characters the edit holds;
                                           // Address: the most digits of an octet
    int maxValue = 0;                      // Digits: above it the window warns; 0: no limit
    int key = -1;                          // the ConfigKey of its line in the file, -1: none
    // Choice: the number its line holds when it is not the item's index; -1 writes no line.
    int (*fileNumber)(const WizardChoices &) = nullptr;
    bool fileHoldsItemText = false;        // Choice: its line holds the item's text
    bool decides = false;                  // which questions follow depends on it
    bool WizardChoices::*tick = nullptr;   // Tick, TickedChoice
    int WizardChoices::*index = nullptr;   // Choice, TickedChoice
    QString WizardChoices::*text = nullptr;  // Text, Digits; its start text is the default snapshot's
    Octets WizardChoices::*address = nullptr;
    // A pass phrase or key: its edit hides what is typed, and a plan of
    // changes shows that it changes, never its value.
    bool secret = false;
};

extern const std::array<FieldRules, FieldCount> kFields;

// The edits admit the digits 0 to 9 only.
bool digitsOnly(const FieldRules &field);

// The items a list offers with these choices.
OptionList offeredItems(const FieldRules &field, const WizardChoices &choices);

// The highest octet of an address.
inline constexpr int kOctetMost = 255;

// The guard of an edit warns while typing above this value (an octet of an
// address, a port); 0: the edit is not guarded.
int guardedMost(const FieldRules &field);
// Whether the guard warns of `value`: below 0 or above guardedMost; an
// unguarded edit never warns.
bool guardWarns(const FieldRules &field, qint64 value);
// The guard's warning, in a box titled kGuardTitle.
QString guardWarning(const FieldRules &field);
inline constexpr char kGuardTitle[] = "Warning";

// Both snapshots hold the same answer to the field.
bool sameAnswer(const FieldRules &field, const WizardChoices &a, const WizardChoices &b);
// Gives `to` the answer of `field` in `from`.
void copyAnswer(const FieldRules &field, const WizardChoices &from, WizardChoices &to);

// The field whose value the file's line `key` holds; nullopt for none.
std::optional<FieldId> fieldOfKey(int key);

// Fills a field so that its check passes without changing which questions
// follow; used to go on looking for further refusals after one.
void fillPlaceholder(FieldId field, WizardChoices &choices);
