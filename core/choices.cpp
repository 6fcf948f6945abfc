#include "core/choices.h"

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
    return rfid == 0 ? all : all.subspan(1);
}

int AuthModeCode(int rfid, int authMode)
{
    // An index past the list names no mode.
    if (authMode < 0 || authMode >= int(authModeItemsFor(rfid).size()))
        return -1;
    if (rfid == 0)
        return authMode;
    if (rfid == 1)
        return authMode + 1;
    return -1;
}

bool UsesSnmpBackend(int rfid, int authMode)
{
    return AuthModeCode(rfid, authMode) == 1;
}

bool UsesOcppBackend(int rfid, int authMode)
{
    return AuthModeCode(rfid, authMode) == 3;
}
