#include "core/config_file.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/sections.h"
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

    // The answer under its field's key as the page holds it: a tick as 1, an
    // item by its number (or its text), typed text or an address. A list
    // beside a check box counts only while its box is ticked.
    void answer(const WizardChoices &c, const FieldRules &field)
    {
        const auto key = ConfigKey(field.key);
        if (field.key < 0 || (field.tick && !(c.*field.tick)))
            return;
        if (field.address) {
            address(key, c.*field.address);
        } else if (field.text) {
            typed(key, c.*field.text);
        } else if (!field.index) {
            line(key, "1");
        } else if (field.fileHoldsItemText) {
            const int chosen = c.*field.index;
            if (chosen >= 0 && chosen < int(field.items.size()))
                line(key, field.items[std::size_t(chosen)]);
        } else {
            index(key, field.fileNumber ? field.fileNumber(c) : c.*field.index);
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
        if (pageInFile(section.page, c) && sectionApplies(section, c)) {
            for (const AskedField &asked : section.fields)
                file.answer(c, kFields[asked.field]);
        }
    }
    return file.finish();
}
