// The wizard's answers, one field per row of the window: the words the
// window shows next to it, the rules of the control behind it (its list, the
// most characters it holds, digits only), where the snapshot keeps it and the
// configuration-file line it feeds.
#pragma once

#include "core/WizardChoices.h"
#include "core/choices.h"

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

// The most characters a line edit holds when the form sets no lower limit.
inline constexpr int kLineEditMost = 32767;

struct FieldRules {
    const char *name;                      // as the window labels the row
    std::array<const char *, 2> aliases = {};  // other accepted names, or nullptr
    FieldKind kind;
    OptionList items = {};                 // Choice, TickedChoice
    int maxLength = 0;                     // Text, Digits: the most characters the edit holds
    int maxValue = 0;                      // Digits: above it the window warns; 0: no limit
    int key = -1;                          // the ConfigKey of its line in the file, -1: none
    bool decides = false;                  // which questions follow depends on it
    bool WizardChoices::*tick = nullptr;   // Tick, TickedChoice
    int WizardChoices::*index = nullptr;   // Choice, TickedChoice
    QString WizardChoices::*text = nullptr;
    Octets WizardChoices::*address = nullptr;
};

extern const std::array<FieldRules, FieldCount> kFields;

// The field whose value the file's line `key` holds; nullopt for none.
std::optional<FieldId> fieldOfKey(int key);

// Fills a field so that its check passes without changing which questions
// follow; used to go on looking for further refusals after one.
void fillPlaceholder(FieldId field, WizardChoices &choices);
