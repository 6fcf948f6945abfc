// The wizard's choices as a technician names them outside the window: one
// field per row of the window, named by the words the window shows next to
// it, with the rules of the control behind it (its list, the most characters
// it holds, digits only) and the configuration-file line it feeds.
#pragma once

#include "core/WizardChoices.h"
#include "core/choices.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace cli {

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

struct FieldRules {
    const char *name;                      // as the window labels the row
    std::array<const char *, 2> aliases = {};  // other accepted names, or nullptr
    FieldKind kind;
    OptionList items = {};                 // Choice, TickedChoice
    int maxLength = 0;                     // Text, Digits: the most characters the edit holds; 0: no limit
    int maxValue = 0;                      // Digits: above it the window warns; 0: no limit
    int key = -1;                          // the ConfigKey of its line in the file, -1: none
    bool decides = false;                  // which questions follow depends on it
    bool WizardChoices::*tick = nullptr;   // Tick, TickedChoice
    int WizardChoices::*index = nullptr;   // Choice, TickedChoice
    QString WizardChoices::*text = nullptr;
    Octets WizardChoices::*address = nullptr;
};

extern const std::array<FieldRules, FieldCount> kFields;

// The field a name (or alias) stands for, compared loosely; nullopt when none.
std::optional<FieldId> fieldNamed(const QString &name);
// Every field's name, for suggestions.
QStringList fieldNames();
// The closest names to a word that names no field.
QString closestFieldNames(const QString &word);

// The field whose value the file's line `key` holds; nullopt for none.
std::optional<FieldId> fieldOfKey(int key);

// One answer as given: the name as written, the value, where it stands.
struct Answer {
    bool given = false;    // absent or empty: the field stays as the wizard starts it
    QString writtenName;   // the name (or column header) as the user wrote it
    QString value;         // trimmed and unquoted
    int line = 0;          // answers file line or spreadsheet row
};
using Answers = std::array<Answer, FieldCount>;

// The value as written: blanks around it dropped, and a value in double
// quotes taken exactly as it stands between them ("" is an empty text).
// `given` is false for an empty unquoted value.
QString valueOf(const QString &written, bool *given);

// One thing wrong with the answers; line 0 when it concerns no given answer.
struct Problem {
    int line = 0;
    QString text;
    std::optional<FieldId> field = std::nullopt;  // the answer it is about
};

// Puts the given answers into `choices`, in the order the window would take
// them (the RFID choice before the authentication mode that depends on it).
// Returns what the window could not have taken.
std::vector<Problem> takeAnswers(const Answers &answers, WizardChoices &choices);

// "Name = value" as the user wrote it, or "Name is not answered".
QString answerText(FieldId field, const Answers &answers);

// Fills a field so that its check passes without changing which questions
// follow; used to go on looking for further refusals after one.
void fillPlaceholder(FieldId field, WizardChoices &choices);

// Problems of a text for an edit (too long, a character the file cannot
// hold): empty when the window's field could hold it.
QString textProblem(const FieldRules &field, const QString &text);

} // namespace cli
