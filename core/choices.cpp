/*
 * Maps positions in the two authentication mode lists, with and without the card entry, to one
 * code that the backend predicates compare.
 */
#include "core/choices.h"

namespace {
constexpr int kYes = itemIndex(Yes_No_Items, "Yes");
constexpr int kNo = itemIndex(Yes_No_Items, "No");
} // namespace

QStringList optionTexts(OptionList items)
{
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const char *item : items)
        texts << QString::fromLatin1(item);
    return texts;
}

OptionList authModeItemsFor(int rfid)
{
    const OptionList all(Auth_Mode_Items);
    // Drops "RFID card", the first item, so every later mode moves up one place.
    return rfid == kYes ? all : all.subspan(1);
}

int AuthModeCode(int rfid, int authMode)
{
    // An index past the list names no mode.
    if (authMode < 0 || authMode >= int(authModeItemsFor(rfid).size()))
        return -1;
    if (rfid == kYes)
        return authMode;
    // Undoes that shift: item 0, "SNMP backend", becomes code 1.
    if (rfid == kNo)
        return authMode + 1;
    return -1;
}

bool UsesSnmpBackend(int rfid, int authMode)
{
    return AuthModeCode(rfid, authMode) == itemIndex(Auth_Mode_Items, "SNMP backend");
}

bool UsesOcppBackend(int rfid, int authMode)
{
    return AuthModeCode(rfid, authMode) == itemIndex(Auth_Mode_Items, "OCPP backend");
}
