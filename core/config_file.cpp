#include "core/config_file.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/pages.h"
#include "core/sections.h"
#include "platform/convert.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Whether the answer as the page holds it writes a line: a tick, an item
// chosen, typed text, an address with every octet typed. A list beside a
// check box counts only while its box is ticked; no choice (-1) writes nothing.
bool answerWritten(const WizardChoices &c, const FieldRules &field)
{
    if (field.key < 0 || (field.tick && !(c.*field.tick)))
        return false;
    if (field.address) {
        const Octets &octets = c.*field.address;
        return std::none_of(octets.cbegin(), octets.cend(), [](const QString &octet) { return octet.isEmpty(); });
    }
    if (field.text)
        return !(c.*field.text).isEmpty();
    if (!field.index)
        return true;
    if (field.fileHoldsItemText)
        return c.*field.index >= 0 && c.*field.index < int(field.items.size());
    return (field.fileNumber ? field.fileNumber(c) : c.*field.index) >= 0;
}

// The most bytes the value of a written answer takes.
qsizetype answerMostBytes(const WizardChoices &c, const FieldRules &field)
{
    if (field.address) {
        const Octets &octets = c.*field.address;
        return octets[0].size() + octets[1].size() + octets[2].size() + octets[3].size() + 3;
    }
    if (field.text)
        return (c.*field.text).size();  // a byte per code point
    if (field.fileHoldsItemText)
        return qsizetype(std::strlen(field.items[std::size_t(c.*field.index)]));
    return 11;  // a tick or a number
}

// Writes the value of a written answer at `out`, which has room for
// answerMostBytes(): a tick as 1, an item by its number (or its text), typed
// text or an address, in Windows-1252. Returns where it ends.
char *writeAnswer(char *out, const WizardChoices &c, const FieldRules &field)
{
    const auto put = [&out](QByteArrayView bytes) {
        std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
        out += bytes.size();
    };
    // ASCII is the same in Windows-1252: the common case, without a copy.
    const auto putAnsi = [&](const QString &text) {
        if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; }))
            out = std::transform(text.cbegin(), text.cend(), out, [](QChar ch) { return char(ch.unicode()); });
        else
            put(toAnsi(text));
    };
    char *const start = out;
    if (field.address) {
        const Octets &octets = c.*field.address;
        for (std::size_t i = 0; i < octets.size(); ++i) {
            if (i > 0)
                *out++ = '.';
            putAnsi(octets[i]);
        }
    } else if (field.text) {
        putAnsi(c.*field.text);
    } else if (!field.index) {
        *out++ = '1';
    } else if (field.fileHoldsItemText) {
        put(field.items[std::size_t(c.*field.index)]);
    } else {
        out = std::to_chars(out, out + 11, field.fileNumber ? field.fileNumber(c) : c.*field.index).ptr;
    }
    // A value is one line: a line break in it would add settings of its own.
    return std::find_if(start, out, [](char ch) { return ch == '\r' || ch == '\n'; });
}

// Both snapshots write the same value for an answer both write.
bool sameValue(const WizardChoices &a, const WizardChoices &b, const FieldRules &field)
{
    QVarLengthArray<char, 256> x(answerMostBytes(a, field));
    QVarLengthArray<char, 256> y(answerMostBytes(b, field));
    const char *xEnd = writeAnswer(x.data(), a, field);
    const char *yEnd = writeAnswer(y.data(), b, field);
    return std::equal(x.cbegin(), xEnd, y.cbegin(), yEnd);
}

// The sections that ask for each field, from a table made once: reading a
// file back asks it of every answer.
const std::vector<const Section *> &sectionsAsking(FieldId field)
{
    static const std::array<std::vector<const Section *>, FieldCount> asking = [] {
        std::array<std::vector<const Section *>, FieldCount> byField;
        for (const Section &section : kSections) {
            for (const AskedField &asked : section.fields)
                byField[std::size_t(asked.field)].push_back(&section);
        }
        return byField;
    }();
    return asking[std::size_t(field)];
}

// The section's lines are in the file: its page is on the way and its conditions hold.
bool sectionWritten(const Section &section, const WizardChoices &c)
{
    return pageInFile(section.page, c) && sectionApplies(section, c);
}

// Collects the answers that write a line, each under its key, and writes
// them in file order.
class ConfigText {
public:
    explicit ConfigText(const WizardChoices &c) : c_(c) {}

    void answer(const FieldRules &field)
    {
        if (answerWritten(c_, field))
            fields_[std::size_t(field.key)] = &field;
    }

    // CR LF after every line, and one more unless the last line ends the file.
    QByteArray finish() const
    {
        qsizetype size = 2;
        for (std::size_t key = 0; key < fields_.size(); ++key) {
            if (fields_[key])
                size += qsizetype(std::strlen(Config_Keys[key])) + answerMostBytes(c_, *fields_[key]) + 2;
        }
        QByteArray text(size, Qt::Uninitialized);  // one allocation: a fleet composes thousands
        char *out = text.data();
        const auto put = [&out](QByteArrayView bytes) {
            std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
            out += bytes.size();
        };
        int last = -1;
        for (const FileLine &fileLine : kFileLines) {
            const FieldRules *field = fields_[fileLine.key];
            if (!field)
                continue;
            put(Config_Keys[fileLine.key]);
            out = writeAnswer(out, c_, *field);
            put("\r\n");
            last = fileLine.key;
        }
        if (last < 0 || !endsFileWithoutEmptyLine(last))
            put("\r\n");
        text.truncate(out - text.constData());
        return text;
    }

private:
    const WizardChoices &c_;
    std::array<const FieldRules *, Config_Keys.size()> fields_{};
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
    ConfigText file(c);
    if (c.resetToDefault) {
        file.answer(kFields[FieldResetToDefault]);
        return file.finish();
    }
    for (const Section &section : kSections) {
        if (sectionWritten(section, c)) {
            for (const AskedField &asked : section.fields)
                file.answer(kFields[asked.field]);
        }
    }
    return file.finish();
}

bool composesSameFile(const WizardChoices &a, const WizardChoices &b, FieldId changed)
{
    if (a.resetToDefault || b.resetToDefault)
        return composeConfigFile(a) == composeConfigFile(b);
    // Which sections are written, and the numbers lines are told by, depend
    // on the answers that decide which questions follow, alone: any other
    // answer changes its own line at most.
    const bool decides = kFields[changed].decides;
    const auto sameLines = [&](const Section &section) {
        const bool inA = sectionWritten(section, a);
        const bool inB = decides ? sectionWritten(section, b) : inA;
        if (!inA && !inB)
            return true;
        for (const AskedField &asked : section.fields) {
            const FieldRules &field = kFields[asked.field];
            if (inA == inB && asked.field != changed && !(decides && field.fileNumber))
                continue;
            const bool writtenA = inA && answerWritten(a, field);
            if (writtenA != (inB && answerWritten(b, field)))
                return false;
            if (writtenA && !sameValue(a, b, field))
                return false;
        }
        return true;
    };
    if (decides)
        return std::all_of(kSections.begin(), kSections.end(), sameLines);
    const std::vector<const Section *> &asking = sectionsAsking(changed);
    return std::all_of(asking.cbegin(), asking.cend(), [&](const Section *section) { return sameLines(*section); });
}
