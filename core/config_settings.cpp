#include "core/config_settings.h"

#include "core/fields.h"
#include "core/spelling.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

QString indexList(OptionList items)
{
    QStringList meanings;
    for (std::size_t i = 0; i < items.size(); ++i)
        meanings << QStringLiteral("%1 (%2)").arg(i).arg(QLatin1String(items[i]));
    return meanings.size() <= 1 ? meanings.join(QString())
                                : meanings.mid(0, meanings.size() - 1).join(QStringLiteral(", "))
                                      + QStringLiteral(" or ") + meanings.back();
}

// The key a line begins with; -1 for none. "PWD:" is read as the pass
// phrase's key here.
int keyOfLine(QByteArrayView keyBytes)
{
    // Made once: every line of every file is looked up.
    static const QHash<QByteArrayView, int> keys = [] {
        QHash<QByteArrayView, int> byText;
        for (int key = 0; key < int(Config_Keys.size()); ++key) {
            const QByteArrayView text(Config_Keys[std::size_t(key)]);
            if (key != KeyWepKey && !byText.contains(text))  // the first key of a text keeps it
                byText.insert(text, key);
        }
        return byText;
    }();
    return keys.value(keyBytes, -1);
}

// The key of "PWD:" depends on the security type the file names.
int passwordKey(const std::vector<RawLine> &lines)
{
    const QByteArrayView protocolKey = Config_Keys[KeyWifiProtocol];
    for (const RawLine &line : lines) {
        if (line.content.startsWith(protocolKey))
            return line.content.sliced(protocolKey.size()) == "2" ? KeyWepKey : KeyWifiPassPhrase;
    }
    return KeyWifiPassPhrase;
}

// What is wrong with a list's value: its item's index, or for the current
// its item's own text.
QString choiceProblem(int key, const FieldRules &field, QByteArrayView value)
{
    const auto notOneOf = [&](const QString &items) {
        return QStringLiteral("%1 value %2 is not one of %3")
            .arg(quotedKey(key), quoted(shownValue(fromAnsi(value))), items);
    };
    if (key == KeyMaxChargingCurrent) {
        for (const char *item : field.items) {
            if (value == item)
                return {};
        }
        return notOneOf(quotedList(optionTexts(field.items)));
    }
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        char digits[20];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), i);
        if (value == QByteArrayView(digits, written.ptr - digits))
            return {};
    }
    return notOneOf(indexList(field.items));
}

// What is wrong with a typed value: a text, digits or an address, which
// `text` is given as. `warnedOnly` as valueProblem() sets it.
QString typedProblem(const FieldRules &field, QByteArrayView value, const QString &text, int key,
                     bool &warnedOnly)
{
    const auto name = [key] { return quotedKey(key); };
    const ValueVerdict verdict = judgeValue(field, text);
    const auto shown = [&] { return quoted(shownValue(text)); };
    const auto octet = [&] {
        return verdict.at >= 0 ? shownValue(QStringView(text).split(u'.')[verdict.at]) : QString();
    };
    // A character is named as the file holds it: an unassigned byte.
    const auto characterFault = [&](const CharacterVerdict &characters) {
        return name() + QStringLiteral(" value ")
            + characterProblem(characters, QStringLiteral("byte 0x%1").arg(
                  uint(static_cast<unsigned char>(value[characters.at])), 2, 16, QLatin1Char('0')));
    };
    switch (verdict.fault) {
    case ValueFault::None:
        if (field.kind == FieldKind::Text) {
            // Control characters pasted into an edit are written as they stand.
            const CharacterVerdict characters = judgeCharacters(text, true);
            if (characters.fault != CharacterFault::None)
                return characterFault(characters);
        }
        return {};
    // No edit holds more, not even of text pasted into a digits-only one.
    case ValueFault::TooLong:
        return QStringLiteral("%1 value is %2 characters long; the wizard's field holds at most %3")
            .arg(name())
            .arg(value.size())
            .arg(field.maxLength);
    // Digits-only fields take pasted text, and the port guards only warn:
    // the window saves both as they stand. A paste ends at a NUL, though.
    case ValueFault::NotDigits:
        if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
            return characterFault({CharacterFault::Control, 0, nul});
        warnedOnly = true;
        return QStringLiteral("%1 value %2 is not a number").arg(name(), shown());
    case ValueFault::AboveMost:
        warnedOnly = true;
        return QStringLiteral("%1 value %2 is above %3").arg(name(), shown()).arg(field.maxValue);
    case ValueFault::NotFourOctets:
        return QStringLiteral("%1 value %2 is not an address of four numbers with dots between them")
            .arg(name(), shown());
    case ValueFault::OctetEmpty:
    case ValueFault::OctetNotDigits:
    case ValueFault::OctetTooLong:
        return QStringLiteral("%1 value %2: octet %3 is not a number of 1 to %4 digits")
            .arg(name(), shown(), quoted(octet()))
            .arg(field.maxLength);
    case ValueFault::OctetAbove255:
        return QStringLiteral("%1 value %2: octet %3 is above 255").arg(name(), shown(), octet());
    }
    return {};
}

// What is wrong with a key's value; empty when the wizard could write it.
// `warnedOnly` is set when the wizard itself could have written the value,
// having only warned about it while it was typed. A typed value is given
// `text`.
QString valueProblem(int key, QByteArrayView value, bool &warnedOnly, QString &text)
{
    warnedOnly = false;
    if (value.isEmpty())
        return QStringLiteral("%1 has no value; the wizard writes no line for an empty field or "
                              "a list with no choice").arg(quotedKey(key));
    if (key == KeyResetToFactory || key == KeyResetChargerTime)
        return value == "1" ? QString()
                            : QStringLiteral("%1 value %2: the wizard writes only 1")
                                  .arg(quotedKey(key), quoted(shownValue(fromAnsi(value))));
    const FieldRules &field = kFields[*fieldOfKey(key)];
    if (field.kind == FieldKind::Choice || field.kind == FieldKind::TickedChoice)
        return choiceProblem(key, field, value);
    text = fromAnsi(value);
    return typedProblem(field, value, text, key, warnedOnly);
}

// Keys given twice and keys out of the wizard's order.
class KeyOrder {
public:
    // False for a key given before, which is then left out.
    bool take(int key, int line, ConfigFindings &findings)
    {
        int &first = firstLineOfKey_[std::size_t(key)];
        if (first > 0) {
            findings.add(line, QStringLiteral("%1 again; the first is on line %2, and the wizard "
                                              "writes each key once")
                                   .arg(quotedKey(key))
                                   .arg(first));
            return false;
        }
        first = line;
        const int rank = fileRank(key);
        if (rank < lastRank_) {
            findings.add(line, QStringLiteral("%1 comes after %2 (line %3); the wizard writes it before")
                                   .arg(quotedKey(key), quotedKey(lastKey_))
                                   .arg(lastLine_));
        } else {
            lastRank_ = rank;
            lastKey_ = key;
            lastLine_ = line;
        }
        return true;
    }

private:
    std::array<int, Config_Keys.size()> firstLineOfKey_{};
    int lastRank_ = -1;
    int lastKey_ = -1;
    int lastLine_ = 0;
};

} // namespace

int settingNumber(QByteArrayView value)
{
    if (value.isEmpty() || value.size() > 9
        || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return value.toInt();
    int number = 0;
    for (const char digit : value)
        number = number * 10 + (digit - '0');
    return number;
}

FileSettings readSettings(const std::vector<RawLine> &lines, ConfigFindings &findings)
{
    FileSettings settings;
    const int pwdKey = passwordKey(lines);
    KeyOrder order;
    for (const RawLine &line : lines) {
        if (line.content.isEmpty())
            continue;
        const qsizetype colon = line.content.indexOf(':');
        if (colon < 0) {
            findings.add(line.number, QStringLiteral("not a setting: the wizard writes a key such as "
                                                     "\"RFID:\" followed by its value"));
            continue;
        }
        const QByteArrayView keyBytes = line.content.first(colon + 1);
        const int known = keyOfLine(keyBytes);
        if (known < 0) {
            findings.addUnknownKey(line.number, keyBytes);
            continue;
        }
        const int key = known == KeyWifiPassPhrase ? pwdKey : known;
        if (!order.take(key, line.number, findings))
            continue;
        Setting setting{line.number, key, line.content.sliced(colon + 1), {}};
        bool warnedOnly = false;
        const QString problem = valueProblem(key, setting.value, warnedOnly, setting.text);
        if (!problem.isEmpty())
            findings.add(line.number, problem, warnedOnly);
        (problem.isEmpty() || warnedOnly ? settings.written : settings.unwritable).push_back(std::move(setting));
    }
    return settings;
}
