#include "core/config_file.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/sections.h"
#include "platform/convert.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A value is one line: a line break in it would add settings of its own.
QByteArray oneLine(QByteArray value)
{
    const auto end = std::find_if(value.cbegin(), value.cend(), [](char c) { return c == '\r' || c == '\n'; });
    if (end != value.cend())
        value.truncate(end - value.cbegin());
    return value;
}

// The answer as the page holds it, as its line's value: a tick as 1, an item
// by its number (or its text), typed text when the edit is not empty, an
// address when every octet was typed; nullopt for no line. A list beside a
// check box counts only while its box is ticked; no choice (-1) writes nothing.
std::optional<QByteArray> answerLine(const WizardChoices &c, const FieldRules &field)
{
    if (field.key < 0 || (field.tick && !(c.*field.tick)))
        return std::nullopt;
    if (field.address) {
        const Octets &octets = c.*field.address;
        for (const QString &octet : octets) {
            if (octet.isEmpty())
                return std::nullopt;
        }
        return oneLine(toAnsi(octets[0] + u'.' + octets[1] + u'.' + octets[2] + u'.' + octets[3]));
    }
    if (field.text) {
        const QString &text = c.*field.text;
        return text.isEmpty() ? std::nullopt : std::optional(oneLine(toAnsi(text)));
    }
    if (!field.index)
        return QByteArray("1");
    if (field.fileHoldsItemText) {
        const int chosen = c.*field.index;
        if (chosen >= 0 && chosen < int(field.items.size()))
            return oneLine(field.items[std::size_t(chosen)]);
        return std::nullopt;
    }
    const int number = field.fileNumber ? field.fileNumber(c) : c.*field.index;
    return number >= 0 ? std::optional(QByteArray::number(number)) : std::nullopt;
}

// The section's lines are in the file: its page is on the way and its conditions hold.
bool sectionWritten(const Section &section, const WizardChoices &c)
{
    return pageInFile(section.page, c) && sectionApplies(section, c);
}

// Collects the lines, each under its key, and writes them in file order.
class ConfigText {
public:
    void line(ConfigKey key, const QByteArray &value) { values_[key] = oneLine(value); }

    void answer(const WizardChoices &c, const FieldRules &field)
    {
        if (std::optional<QByteArray> value = answerLine(c, field))
            values_[ConfigKey(field.key)] = std::move(*value);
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

} // namespace

KeyGroup keyGroup(int key)
{
    return kFileLines[std::size_t(fileRank(key))].group;
}

bool endsFileWithoutEmptyLine(int key)
{
    return kFileLines[std::size_t(fileRank(key))].endsFile;
}

QByteArray composeConfigFile(const WizardChoices &c)
{
    ConfigText file;
    if (c.resetToDefault) {
        file.line(KeyResetToFactory, "1");
        return file.finish();
    }
    for (const Section &section : kSections) {
        if (sectionWritten(section, c)) {
            for (const AskedField &asked : section.fields)
                file.answer(c, kFields[asked.field]);
        }
    }
    return file.finish();
}

bool composesSameFile(const WizardChoices &a, const WizardChoices &b, FieldId changed)
{
    if (a.resetToDefault || b.resetToDefault)
        return composeConfigFile(a) == composeConfigFile(b);
    // Every other line keeps its value and its place unless its section comes
    // or goes, or its value is numbered from other answers.
    for (const Section &section : kSections) {
        const bool inA = sectionWritten(section, a);
        const bool inB = sectionWritten(section, b);
        if (!inA && !inB)
            continue;
        for (const AskedField &asked : section.fields) {
            const FieldRules &field = kFields[asked.field];
            if (inA == inB && asked.field != changed && !field.fileNumber)
                continue;
            const std::optional<QByteArray> lineA = inA ? answerLine(a, field) : std::nullopt;
            const std::optional<QByteArray> lineB = inB ? answerLine(b, field) : std::nullopt;
            if (lineA != lineB)
                return false;
        }
    }
    return true;
}
