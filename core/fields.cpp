/*
 * Describes the wizard's questions as data and works on them without code per field. Each row of
 * kFields joins a control's limits to pointers into WizardChoices, and sameAnswer, copyAnswer and
 * fillPlaceholder reach an answer through those pointers. The rows are constant, and the one thing
 * built at run time is the key table that fieldOfKey makes on its first call. routeRefusals uses
 * fillPlaceholder to get past a refused answer, while choicesFromStart uses sameAnswer and
 * copyAnswer to put answers back one at a time.
 */
#include "core/fields.h"

namespace {
// With a reader the window offers every mode, without one no "RFID card".
OptionList authModesOffered(const WizardChoices &c)
{
    // rfid is the index picked in Yes_No_Items, not a flag, and is passed on as that index.
    return authModeItemsFor(c.rfid);
}

// The file numbers a mode by its place among all four.
int authModeCode(const WizardChoices &c)
{
    // authMode is an index into the list offered for the rfid answer, so the index alone does not
    // settle the mode: the number needs both answers.
    return AuthModeCode(c.rfid, c.authMode);
}
} // namespace

// Indexed by FieldId, so the rows must stand in the enum's order: a row out of place still
// compiles and gives its field another field's rules. The member pointers must suit the kind,
// because fillPlaceholder follows the one its kind calls for without testing it for null. A row
// that names no key, such as the network setting, keeps key at -1 and is never found by
// fieldOfKey.
const std::array<FieldRules, FieldCount> kFields{{
    // System page.
    {.name = "Reset to default setting", .kind = FieldKind::Tick, .page = WizardPage::System,
     .key = KeyResetToFactory, .decides = true,
     .tick = &WizardChoices::resetToDefault},
    {.name = "Reset connector count", .kind = FieldKind::Tick, .page = WizardPage::System,
     .key = KeyResetChargerTime,
     .tick = &WizardChoices::resetChargeTime},
    {.name = "AC charger with RFID reader", .aliases = {"RFID", "RFID reader"},
     .kind = FieldKind::Choice, .page = WizardPage::System,
     .items = Yes_No_Items, .key = KeyRfid, .decides = true, .index = &WizardChoices::rfid},
    {.name = "Network setting", .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .items = Comm_IF_Items,
     .decides = true, .tick = &WizardChoices::networkSetting,
     .index = &WizardChoices::commInterface},
    {.name = "Authentication mode", .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .items = Auth_Mode_Items, .offered = authModesOffered, .offeredBy = FieldRfid,
     .key = KeyAuthenticationMode, .fileNumber = authModeCode, .decides = true, .tick = &WizardChoices::authModeChecked,
     .index = &WizardChoices::authMode},
    {.name = "Offline charge", .kind = FieldKind::Choice, .page = WizardPage::System,
     .items = Offline_Charge_Items, .key = KeyOfflineCharge,
     .index = &WizardChoices::offlineCharge},
    {.name = "Max charging current(A)", .aliases = {"Max charging current", nullptr},
     .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .items = Max_Current_Items, .key = KeyMaxChargingCurrent, .fileHoldsItemText = true,
     .tick = &WizardChoices::maxCurrentChecked, .index = &WizardChoices::maxCurrent},
    {.name = "Max charging times(hrs)", .aliases = {"Max charging time", "Max charging times"},
     .kind = FieldKind::TickedChoice, .page = WizardPage::System,
     .items = Max_Time_Items, .key = KeyMaxChargingTime, .tick = &WizardChoices::maxTimeChecked,
     .index = &WizardChoices::maxTime},

    // Wi-Fi page.
    {.name = "Wi-Fi IP mode", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .items = IP_Mode_Items, .key = KeyWifiDhcp,
     .decides = true, .index = &WizardChoices::wifiIpMode},
    {.name = "Wi-Fi IP address", .kind = FieldKind::Address, .page = WizardPage::Wifi,
     .maxLength = 3, .key = KeyIpAddress,
     .address = &WizardChoices::wifiAddress},
    {.name = "Wi-Fi submask", .aliases = {"Wi-Fi netmask", nullptr}, .kind = FieldKind::Address,
     .page = WizardPage::Wifi, .maxLength = 3, .key = KeyNetmask,
     .address = &WizardChoices::wifiNetmask},
    {.name = "Wi-Fi gateway", .kind = FieldKind::Address, .page = WizardPage::Wifi,
     .maxLength = 3, .key = KeyGateway,
     .address = &WizardChoices::wifiGateway},
    {.name = "Wi-Fi security type", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .items = Wifi_Protocol_Items, .key = KeyWifiProtocol,
     .decides = true, .index = &WizardChoices::wifiProtocol},
    {.name = "Wi-Fi SSID", .aliases = {"SSID", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .maxLength = 32, .key = KeySsid,
     .text = &WizardChoices::wifiSsid},
    {.name = "Wi-Fi privacy", .aliases = {"Wi-Fi encryption", nullptr}, .kind = FieldKind::Choice,
     .page = WizardPage::Wifi,
     .items = Wifi_Encryption_Items, .key = KeyWifiEncryption,
     .index = &WizardChoices::wifiEncryption},
    {.name = "Wi-Fi authentication", .kind = FieldKind::Choice, .page = WizardPage::Wifi,
     .items = Wifi_Auth_Items, .key = KeyWifiAuthentication,
     .decides = true, .index = &WizardChoices::wifiAuth},
    {.name = "Wi-Fi security key", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .maxLength = 32, .key = KeyWifiPassPhrase,
     .text = &WizardChoices::wifiKey, .secret = true},
    {.name = "Wi-Fi idientity", .aliases = {"Wi-Fi identity", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .maxLength = 32,
     .key = KeyWifiIdentity, .text = &WizardChoices::wifiIdentity},
    {.name = "Wi-Fi phase1", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .maxLength = 32, .key = KeyWifiPhase1,
     .text = &WizardChoices::wifiPhase1},
    {.name = "Wi-Fi phase2", .kind = FieldKind::Text, .page = WizardPage::Wifi,
     .maxLength = 32, .key = KeyWifiPhase2,
     .text = &WizardChoices::wifiPhase2},
    {.name = "WEP key", .aliases = {"Wi-Fi WEP key", nullptr}, .kind = FieldKind::Text,
     .page = WizardPage::Wifi, .key = KeyWepKey,
     .text = &WizardChoices::wifiWepKey, .secret = true},

    // 3G page.
    {.name = "3G network operator", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .maxLength = 32, .key = Key3GNetworkOperator,
     .text = &WizardChoices::operator3G},
    {.name = "3G APN", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .maxLength = 32, .key = Key3GApn,
     .text = &WizardChoices::apn3G},
    {.name = "VPN server IP", .kind = FieldKind::Address, .page = WizardPage::ThreeG,
     .maxLength = 3, .key = KeyVpnServerIp,
     .address = &WizardChoices::vpnServer},
    {.name = "VPN name", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .maxLength = 8, .key = KeyVpnName,
     .text = &WizardChoices::vpnName},
    {.name = "VPN password", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .maxLength = 8, .key = KeyVpnPwd,
     .text = &WizardChoices::vpnPassword, .secret = true},
    {.name = "VPN PSK", .kind = FieldKind::Text, .page = WizardPage::ThreeG,
     .maxLength = 16, .key = KeyVpnPsk, .text = &WizardChoices::vpnPsk, .secret = true},

    // OCPP page.
    {.name = "OCPP http security", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .items = OCPP_Security_Items, .key = KeyOcppSecurity,
     .index = &WizardChoices::ocppSecurity},
    {.name = "OCPP charge box ID", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .maxLength = 32, .key = KeyOcppChargeBoxId,
     .text = &WizardChoices::ocppChargeBoxId},
    {.name = "OCPP charge point model", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .maxLength = 32, .key = KeyOcppChargePointModel,
     .text = &WizardChoices::ocppChargePointModel},
    {.name = "OCPP server URL", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .maxLength = 255, .key = KeyOcppServerUrl,
     .text = &WizardChoices::ocppServerUrl},
    {.name = "OCPP user ID", .kind = FieldKind::Text, .page = WizardPage::Ocpp,
     .maxLength = 32, .key = KeyOcppUserId,
     .text = &WizardChoices::ocppUserId},
    {.name = "OCPP time out(sec.)", .aliases = {"OCPP time out", "OCPP timeout"},
     .kind = FieldKind::Digits, .page = WizardPage::Ocpp,
     .key = KeyOcppTimeout, .text = &WizardChoices::ocppTimeout},
    {.name = "OCPP local list", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .items = Disable_Enable_Items, .key = KeyOcppLocalList,
     .decides = true, .index = &WizardChoices::ocppLocalList},
    {.name = "OCPP offline policy", .kind = FieldKind::Choice, .page = WizardPage::Ocpp,
     .items = Offline_Policy_Items,
     .key = KeyOcppOfflinePolicy, .index = &WizardChoices::ocppOfflinePolicy},

    // SNMP page.
    {.name = "SNMP port", .kind = FieldKind::Digits, .page = WizardPage::Snmp,
     .maxLength = 5, .maxValue = 65535, .key = KeySnmpPort,
     .text = &WizardChoices::snmpPort},
    {.name = "Trap server address", .kind = FieldKind::Address, .page = WizardPage::Snmp,
     .maxLength = 3, .key = KeySnmpTrapReceiver,
     .address = &WizardChoices::trapReceiver},
    {.name = "Trap server port", .kind = FieldKind::Digits, .page = WizardPage::Snmp,
     .maxValue = 65535, .key = KeyTrapPort,
     .text = &WizardChoices::trapPort},
}};

// The row's function wins over its fixed list. Only the authentication mode has one, so for every
// other field the choices make no difference here.
OptionList offeredItems(const FieldRules &field, const WizardChoices &choices)
{
    return field.offered ? field.offered(choices) : field.items;
}

// An address is held to 255 whatever its row says, since address rows leave maxValue at 0. Digits
// without a maxValue, such as the OCPP time-out, give 0 and so count as unguarded, as do all the
// other kinds.
int guardedMost(const FieldRules &field)
{
    if (field.kind == FieldKind::Address)
        return kOctetMost;
    return field.kind == FieldKind::Digits ? field.maxValue : 0;
}

// Both ends of the range are allowed: for a port 0 and 65535 pass, while -1 and 65536 warn. The
// 64-bit value leaves room for numbers too long for an int.
bool guardWarns(const FieldRules &field, qint64 value)
{
    const int most = guardedMost(field);
    // Without the test for a positive limit, an unguarded field would warn of every value but 0.
    return most > 0 && (value < 0 || value > most);
}

// Reads "0~255" for an octet and "0~65535" for a port. It makes sense only for a guarded field, as
// an unguarded one would give "0~0".
QString guardWarning(const FieldRules &field)
{
    return QStringLiteral("Please input range from 0~%1!!").arg(guardedMost(field));
}

// An address counts too, because its octets are typed as digits although its kind is not Digits.
bool digitsOnly(const FieldRules &field)
{
    return field.kind == FieldKind::Digits || field.kind == FieldKind::Address;
}

// A null pointer means the field has no such part, and that part counts as equal. A ticked choice
// has two parts, and both must match: two snapshots with the box clear but different items picked
// still differ.
bool sameAnswer(const FieldRules &field, const WizardChoices &a, const WizardChoices &b)
{
    return (!field.tick || a.*field.tick == b.*field.tick) && (!field.index || a.*field.index == b.*field.index)
        && (!field.text || a.*field.text == b.*field.text)
        && (!field.address || a.*field.address == b.*field.address);
}

// Copies the same four parts that sameAnswer compares, so the two snapshots agree on the field
// afterwards. A new kind of part must be added to both functions, or choicesFromStart would miss a
// difference or fail to put it back.
void copyAnswer(const FieldRules &field, const WizardChoices &from, WizardChoices &to)
{
    if (field.tick)
        to.*field.tick = from.*field.tick;
    if (field.index)
        to.*field.index = from.*field.index;
    if (field.text)
        to.*field.text = from.*field.text;
    if (field.address)
        to.*field.address = from.*field.address;
}

std::optional<FieldId> fieldOfKey(int key)
{
    // Looked up for every line of every file read: a table, made once.
    static const std::array<int, ConfigKeyCount> fieldByKey = [] {
        std::array<int, ConfigKeyCount> fields;
        // -1 marks a key that no field feeds. 0 cannot serve, as it is a valid FieldId.
        fields.fill(-1);
        // Runs from the last field to the first, so that if two rows named the same key, the one
        // with the lower FieldId would be written last and win.
        for (int i = FieldCount - 1; i >= 0; --i) {
            // The key is used as an index unchecked, so a row's key must be below ConfigKeyCount.
            if (kFields[std::size_t(i)].key >= 0)
                fields[std::size_t(kFields[std::size_t(i)].key)] = i;
        }
        return fields;
    }();
    // The range is tested first, so a key outside the table, such as -1 for none, never reaches
    // the lookup.
    if (key < 0 || key >= ConfigKeyCount || fieldByKey[std::size_t(key)] < 0)
        return std::nullopt;
    return FieldId(fieldByKey[std::size_t(key)]);
}

// Overwrites whatever answer is there. routeRefusals calls it on its own copy of the choices, and
// only for fields whose row does not set decides.
void fillPlaceholder(FieldId field, WizardChoices &choices)
{
    const FieldRules &rules = kFields[field];
    switch (rules.kind) {
    case FieldKind::Tick:
     // A box alone is left as it is, since either state is an answer.
     break;
    case FieldKind::TickedChoice:
    case FieldKind::Choice:
     // Picks the first item. For a ticked choice the box itself stays as it was.
     choices.*rules.index = 0;
     break;
    case FieldKind::Text:
     // One character fits every text edit, the shortest of which hold 8.
     choices.*rules.text = QStringLiteral("x");
     break;
    case FieldKind::Digits:
     // Lies within each digit field's limits: one digit long and below 65535.
     choices.*rules.text = QStringLiteral("1");
     break;
    case FieldKind::Address:
     choices.*rules.address = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
     QStringLiteral("0")};
     break;
    }
}
