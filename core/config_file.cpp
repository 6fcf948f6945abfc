#include "core/config_file.h"

#include "core/choices.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "platform/convert.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Collects the lines, each under its key, and writes them in file order.
class ConfigText {
public:
    void line(ConfigKey key, const QByteArray &value)
    {
        // A value is one line: a line break in it would add settings of its own.
        const auto end = std::find_if(value.cbegin(), value.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
        values_[key] = end == value.cend() ? value : value.first(end - value.cbegin());
    }

    // A choice's item index. No choice (-1) writes nothing.
    void index(ConfigKey key, int chosen)
    {
        if (chosen >= 0)
            line(key, QByteArray::number(chosen));
    }

    // Typed text, written only when the edit is not empty.
    void typed(ConfigKey key, const QString &text)
    {
        if (!text.isEmpty())
            line(key, toAnsi(text));
    }

    // Four octets joined by dots, written only when every octet was typed.
    void address(ConfigKey key, const Octets &octets)
    {
        for (const QString &octet : octets) {
            if (octet.isEmpty())
                return;
        }
        line(key, toAnsi(octets[0] + u'.' + octets[1] + u'.' + octets[2] + u'.' + octets[3]));
    }

    // Each answer under its field's key as the page holds it: an item index,
    // typed text or an address.
    void answers(const WizardChoices &c, std::initializer_list<FieldId> fields)
    {
        for (const FieldId id : fields) {
            const FieldRules &field = kFields[id];
            const auto key = ConfigKey(field.key);
            if (field.address)
                address(key, c.*field.address);
            else if (field.text)
                typed(key, c.*field.text);
            else
                index(key, c.*field.index);
        }
    }

    // CR LF after every line, and one more unless the last line ends the file.
    QByteArray finish() const
    {
        QByteArray text;
        qsizetype size = 2;
        for (std::size_t key = 0; key < values_.size(); ++key)
            size += values_[key] ? qsizetype(std::strlen(Config_Keys[key])) + values_[key]->size() + 2 : 0;
        text.reserve(size);  // one allocation: a fleet composes thousands
        int last = -1;
        for (const FileLine &fileLine : kFileLines) {
            const std::optional<QByteArray> &value = values_[fileLine.key];
            if (!value)
                continue;
            text += Config_Keys[fileLine.key];
            text += *value;
            text += "\r\n";
            last = fileLine.key;
        }
        if (last < 0 || !endsFileWithoutEmptyLine(last))
            text += "\r\n";
        return text;
    }

private:
    std::array<std::optional<QByteArray>, Config_Keys.size()> values_;
};

void writeSystemLines(ConfigText &file, const WizardChoices &c)
{
    if (c.resetChargeTime)
        file.line(KeyResetChargerTime, "1");
    file.index(KeyRfid, c.rfid);
    if (c.authModeChecked && c.rfid >= 0)
        file.index(KeyAuthenticationMode, AuthModeCode(c.rfid, c.authMode));
    if (backendRouted(c))
        file.index(KeyOfflineCharge, c.offlineCharge);
    if (c.maxCurrentChecked && c.maxCurrent >= 0
        && c.maxCurrent < static_cast<int>(Max_Current_Items.size()))
        file.line(KeyMaxChargingCurrent, Max_Current_Items[c.maxCurrent]);
    if (c.maxTimeChecked)
        file.index(KeyMaxChargingTime, c.maxTime);
}

void write3GLines(ConfigText &file, const WizardChoices &c)
{
    file.answers(c, {Field3GOperator, Field3GApn, FieldVpnServerIp, FieldVpnName, FieldVpnPassword, FieldVpnPsk});
}

void writeWifiLines(ConfigText &file, const WizardChoices &c)
{
    file.answers(c, {FieldWifiIpMode, FieldWifiSecurityType, FieldWifiSsid});
    if (staticWifiAddress(c))
        file.answers(c, {FieldWifiIpAddress, FieldWifiSubmask, FieldWifiGateway});
    if (wpaSecurity(c))
        file.answers(c, {FieldWifiPrivacy, FieldWifiAuthentication, FieldWifiSecurityKey});
    if (wpaSecurity(c) && eapAuthentication(c))
        file.answers(c, {FieldWifiIdentity, FieldWifiPhase1, FieldWifiPhase2});
    if (wepSecurity(c))
        file.answers(c, {FieldWepKey});
}

void writeOcppLines(ConfigText &file, const WizardChoices &c)
{
    file.answers(c, {FieldOcppHttpSecurity, FieldOcppChargeBoxId, FieldOcppChargePointModel, FieldOcppServerUrl,
                     FieldOcppUserId, FieldOcppTimeout});
    if (localListApplies(c))
        file.answers(c, {FieldOcppLocalList});
    if (localListApplies(c) && offlinePolicyApplies(c))
        file.answers(c, {FieldOcppOfflinePolicy});
}

void writeSnmpLines(ConfigText &file, const WizardChoices &c)
{
    file.answers(c, {FieldSnmpPort, FieldTrapServerAddress, FieldTrapServerPort});
}

} // namespace

int fileRank(int key)
{
    for (std::size_t rank = 0; rank < kFileLines.size(); ++rank) {
        if (kFileLines[rank].key == key)
            return int(rank);
    }
    return -1;
}

KeyGroup keyGroup(int key)
{
    return kFileLines[std::size_t(fileRank(key))].group;
}

bool endsFileWithoutEmptyLine(int key)
{
    return key == KeyTrapPort || key == KeyResetToFactory;
}

QByteArray composeConfigFile(const WizardChoices &c)
{
    ConfigText file;
    if (c.resetToDefault) {
        file.line(KeyResetToFactory, "1");
        return file.finish();
    }
    writeSystemLines(file, c);
    if (c.networkSetting && c.commInterface == 1)
        write3GLines(file, c);
    else if (c.networkSetting && c.commInterface == 0)
        writeWifiLines(file, c);
    if (c.authModeChecked && ocppBackendRouted(c))
        writeOcppLines(file, c);
    else if (c.authModeChecked && snmpBackendRouted(c))
        writeSnmpLines(file, c);
    return file.finish();
}
