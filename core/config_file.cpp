#include "core/config_file.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/sections.h"
#include "platform/convert.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <optional>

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

// Appends without QByteArray's general insertion: a file is thousands of small appends.
void put(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    std::memcpy(out.data() + at, bytes.data(), std::size_t(bytes.size()));
}

void appendAnsi(QByteArray &out, const QString &text)
{
    // ASCII is the same in Windows-1252: the common case, without a copy.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; })) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        std::transform(text.cbegin(), text.cend(), out.begin() + at, [](QChar ch) { return char(ch.unicode()); });
    } else {
        put(out, toAnsi(text));
    }
}

// Appends the value of a written answer: a tick as 1, an item by its number
// (or its text), typed text or an address, in Windows-1252.
void appendAnswer(QByteArray &out, const WizardChoices &c, const FieldRules &field)
{
    const qsizetype start = out.size();
    if (field.address) {
        const Octets &octets = c.*field.address;
        for (std::size_t i = 0; i < octets.size(); ++i) {
            if (i > 0)
                put(out, ".");
            appendAnsi(out, octets[i]);
        }
    } else if (field.text) {
        appendAnsi(out, c.*field.text);
    } else if (!field.index) {
        put(out, "1");
    } else if (field.fileHoldsItemText) {
        put(out, field.items[std::size_t(c.*field.index)]);
    } else {
        char digits[12];
        const auto end = std::to_chars(std::begin(digits), std::end(digits),
                                       field.fileNumber ? field.fileNumber(c) : c.*field.index);
        put(out, QByteArrayView(digits, end.ptr - digits));
    }
    // A value is one line: a line break in it would add settings of its own.
    const auto lineBreak = std::find_if(out.cbegin() + start, out.cend(), [](char ch) { return ch == '\r' || ch == '\n'; });
    out.truncate(lineBreak - out.cbegin());
}

// The value of a written answer's line.
QByteArray answerValue(const WizardChoices &c, const FieldRules &field)
{
    QByteArray value;
    appendAnswer(value, c, field);
    return value;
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
        QByteArray text;
        qsizetype size = 2;
        for (std::size_t key = 0; key < fields_.size(); ++key) {
            if (fields_[key])
                size += qsizetype(std::strlen(Config_Keys[key])) + answerMostBytes(c_, *fields_[key]) + 2;
        }
        text.reserve(size);  // one allocation: a fleet composes thousands
        int last = -1;
        for (const FileLine &fileLine : kFileLines) {
            const FieldRules *field = fields_[fileLine.key];
            if (!field)
                continue;
            put(text, Config_Keys[fileLine.key]);
            appendAnswer(text, c_, *field);
            put(text, "\r\n");
            last = fileLine.key;
        }
        if (last < 0 || !endsFileWithoutEmptyLine(last))
            put(text, "\r\n");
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
    for (const Section &section : kSections) {
        if (!decides && std::none_of(section.fields.begin(), section.fields.end(),
                                     [&](const AskedField &asked) { return asked.field == changed; }))
            continue;
        const bool inA = sectionWritten(section, a);
        const bool inB = decides ? sectionWritten(section, b) : inA;
        if (!inA && !inB)
            continue;
        for (const AskedField &asked : section.fields) {
            const FieldRules &field = kFields[asked.field];
            if (inA == inB && asked.field != changed && !(decides && field.fileNumber))
                continue;
            const bool writtenA = inA && answerWritten(a, field);
            if (writtenA != (inB && answerWritten(b, field)))
                return false;
            if (writtenA && answerValue(a, field) != answerValue(b, field))
                return false;
        }
    }
    return true;
}
