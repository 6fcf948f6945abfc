// composeConfigFile on arbitrary snapshots of the choices: every file keeps
// the shape the chargers parse (tests/config_invariants.h), a reset file is
// the one 20-byte line, the same snapshot always gives the same bytes, and
// the head of the file holds the System page's lines.
//
// Texts are arbitrary Unicode but hold no CR or LF: a single-line edit of the
// window never holds a line break (the platform layer drops pasted ones).
#include "core/config_file.h"
#include "tests/config_invariants.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Mostly a plausible index (-1 to the longest list), now and then any int.
int index(FuzzedDataProvider &data)
{
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeIntegral<int>();
    return data.ConsumeIntegralInRange(-2, 9);
}

QString text(FuzzedDataProvider &data)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return {};
    case 1: {  // digits, the common case of the address and port edits
        QString digits;
        for (int n = data.ConsumeIntegralInRange(1, 6); n > 0; --n)
            digits += QChar(u'0' + data.ConsumeIntegralInRange(0, 9));
        return digits;
    }
    case 2: {
        const std::string bytes = data.ConsumeRandomLengthString(300);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    default: {  // raw UTF-16, lone surrogates included
        const std::string bytes = data.ConsumeRandomLengthString(600);
        return QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2));
    }
    }
}

QString singleLine(FuzzedDataProvider &data)
{
    QString line = text(data);
    line.remove(u'\r');
    line.remove(u'\n');
    return line;
}

Octets octets(FuzzedDataProvider &data)
{
    return {singleLine(data), singleLine(data), singleLine(data), singleLine(data)};
}

WizardChoices snapshot(FuzzedDataProvider &data)
{
    WizardChoices c;
    c.resetToDefault = data.ConsumeIntegralInRange(0, 7) == 0;
    c.resetChargeTime = data.ConsumeBool();
    c.rfid = index(data);
    c.networkSetting = data.ConsumeBool();
    c.commInterface = index(data);
    c.authModeChecked = data.ConsumeBool();
    c.authMode = index(data);
    c.offlineCharge = index(data);
    c.maxCurrentChecked = data.ConsumeBool();
    c.maxCurrent = index(data);
    c.maxTimeChecked = data.ConsumeBool();
    c.maxTime = index(data);
    c.ocppSecurity = index(data);
    c.ocppChargeBoxId = singleLine(data);
    c.ocppChargePointModel = singleLine(data);
    c.ocppServerUrl = singleLine(data);
    c.ocppUserId = singleLine(data);
    c.ocppTimeout = singleLine(data);
    c.ocppLocalList = index(data);
    c.ocppOfflinePolicy = index(data);
    c.operator3G = singleLine(data);
    c.apn3G = singleLine(data);
    c.vpnServer = octets(data);
    c.vpnName = singleLine(data);
    c.vpnPassword = singleLine(data);
    c.vpnPsk = singleLine(data);
    c.snmpPort = singleLine(data);
    c.trapReceiver = octets(data);
    c.trapPort = singleLine(data);
    c.wifiIpMode = index(data);
    c.wifiAddress = octets(data);
    c.wifiNetmask = octets(data);
    c.wifiGateway = octets(data);
    c.wifiProtocol = index(data);
    c.wifiSsid = singleLine(data);
    c.wifiEncryption = index(data);
    c.wifiAuth = index(data);
    c.wifiKey = singleLine(data);
    c.wifiIdentity = singleLine(data);
    c.wifiPhase1 = singleLine(data);
    c.wifiPhase2 = singleLine(data);
    c.wifiWepKey = singleLine(data);
    return c;
}

[[noreturn]] void fail(const char *what, const QByteArray &file)
{
    std::fprintf(stderr, "%s\nfile (%lld bytes):\n%s\n", what, static_cast<long long>(file.size()),
                 file.toPercentEncoding(" :./-_").constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const WizardChoices choices = snapshot(data);
    const QByteArray file = composeConfigFile(choices);

    if (const QString fault = config_invariants::fault(file); !fault.isEmpty())
        fail(qPrintable(fault), file);
    if (composeConfigFile(choices) != file)
        fail("the same snapshot gave other bytes", file);
    if (choices.resetToDefault) {
        if (file != "Reset To Factory:1\r\n")
            fail("a reset file must be the one line \"Reset To Factory:1\"", file);
        return 0;
    }
    const QByteArray head = QByteArray(choices.resetChargeTime ? "Reset Charger Time:1\r\n" : "")
                          + (choices.rfid >= 0 ? "RFID:" + QByteArray::number(choices.rfid) + "\r\n"
                                               : QByteArray());
    if (!file.startsWith(head))
        fail("the file does not start with the reset-time and RFID lines", file);
    return 0;
}
