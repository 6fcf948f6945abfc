// Reading a configuration file back: the choices its lines stand for, and
// everything in it that the wizard could not have written, each with the
// line it concerns.
#include "core/config_file.h"

#include "core/conditions.h"
#include "core/fields.h"
#include "core/route.h"
#include "core/sections.h"
#include "core/spelling.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>

namespace {

// How a line ended in the file. None can occur on the last line alone, when the file stops without
// an LF.
enum class LineEnd { CrLf, Lf, None };

// One line of the file, counted from 1. `content` is without the line end but may still hold a
// stray CR.
struct RawLine {
    int number = 0;
    QByteArray content;
    LineEnd end = LineEnd::CrLf;
};

// A line naming a known key with a value the wizard could have written.
struct Setting {
    // The value is kept as the file's raw bytes after the key's colon, so that it can be compared
    // byte for byte with what the writer gives.
    int line = 0;
    int key = 0;
    QByteArray value;
};

// The text includes the colon. `key` must be a valid ConfigKey, as it indexes the table unchecked.
QString keyText(int key)
{
    return QLatin1String(Config_Keys[std::size_t(key)]);
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// "1 to 3, 5" for the line numbers of one kind of finding.
QString lineList(const QList<int> &lines)
{
    QStringList parts;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        parts << (j == i ? QString::number(lines[i])
                         : QStringLiteral("%1-%2").arg(lines[i]).arg(lines[j]));
        i = j + 1;
    }
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) + parts.join(u", ");
}

// Three items A, B and C give "0 (A), 1 (B) or 2 (C)"; a single item is given without "or".
QString indexList(OptionList items)
{
    QStringList meanings;
    for (std::size_t i = 0; i < items.size(); ++i)
        meanings << QStringLiteral("%1 (%2)").arg(i).arg(QLatin1String(items[i]));
    return meanings.size() <= 1 ? meanings.join(QString())
                                : meanings.mid(0, meanings.size() - 1).join(QStringLiteral(", "))
                                      + QStringLiteral(" or ") + meanings.back();
}

// What is wrong with a key's value; empty when the wizard could write it.
// `warnedOnly` is set when the wizard itself could have written the value,
// having only warned about it while it was typed.
QString valueProblem(int key, const QByteArray &value, bool &warnedOnly)
{
    // Cleared first, so that a return before the switch cannot leave a caller's old value
    // standing.
    warnedOnly = false;
    const QString name = quoted(keyText(key));
    if (value.isEmpty())
        return QStringLiteral("%1 has no value; the wizard writes no line for an empty field or "
                              "a list with no choice").arg(name);
    const QString shown = quoted(shownValue(fromAnsi(value)));
    // A box has one written form. "0" is refused as well, since a clear box is a missing line.
    if (key == KeyResetToFactory || key == KeyResetChargerTime)
        return value == "1" ? QString()
                            : QStringLiteral("%1 value %2: the wizard writes only 1").arg(name, shown);
    const FieldRules &field = kFields[*fieldOfKey(key)];
    if (field.kind == FieldKind::Choice || field.kind == FieldKind::TickedChoice) {
        if (key == KeyMaxChargingCurrent) {  // the item's own text
            const auto items = optionTexts(field.items);
            if (items.contains(QString::fromLatin1(value)))
                return {};
            return QStringLiteral("%1 value %2 is not one of %3")
                .arg(name, shown, quotedList(items));
        }
        // Compared as text with the plain decimal form, so "01" is refused although toInt() would
        // read it as 1. This lets take() convert the value later without a check of its own.
        for (std::size_t i = 0; i < field.items.size(); ++i) {
            if (value == QByteArray::number(qulonglong(i)))
                return {};
        }
        return QStringLiteral("%1 value %2 is not one of %3").arg(name, shown, indexList(field.items));
    }
    const QString text = fromAnsi(value);
    const ValueVerdict verdict = judgeValue(field, text);
    // For an address `verdict.at` numbers the octet, so the value is split again to quote the one
    // at fault. For other kinds it is a position in the text.
    const QList<QByteArray> octets = field.kind == FieldKind::Address ? value.split('.') : QList<QByteArray>();
    const QString octet = verdict.at >= 0 && field.kind == FieldKind::Address
        ? shownValue(fromAnsi(octets[verdict.at]))
        : QString();
    switch (verdict.fault) {
    case ValueFault::None:
        return {};
    // No edit holds more, not even of text pasted into a digits-only one.
    case ValueFault::TooLong:
        return QStringLiteral("%1 value is %2 characters long; the wizard's field holds at most %3")
            .arg(name)
            .arg(value.size())
            .arg(field.maxLength);
    case ValueFault::Control:
        // The position found in the decoded text is used on the raw bytes, which needs one
        // character for each byte. The cast keeps bytes above 0x7F from turning negative; a tab is
        // shown as 0x09.
        return QStringLiteral("%1 value holds a control character (byte 0x%2)")
            .arg(name)
            .arg(uint(static_cast<unsigned char>(value[verdict.at])), 2, 16, QLatin1Char('0'));
    // Digits-only fields take pasted text, and the port guards only warn:
    // the window saves both as they stand.
    case ValueFault::NotDigits:
        warnedOnly = true;
        return QStringLiteral("%1 value %2 is not a number").arg(name, shown);
    case ValueFault::AboveMost:
        warnedOnly = true;
        return QStringLiteral("%1 value %2 is above %3").arg(name, shown).arg(field.maxValue);
    case ValueFault::NotFourOctets:
        return QStringLiteral("%1 value %2 is not an address of four numbers with dots between them")
            .arg(name, shown);
    case ValueFault::OctetEmpty:
    case ValueFault::OctetNotDigits:
    case ValueFault::OctetTooLong:
        return QStringLiteral("%1 value %2: octet %3 is not a number of 1 to %4 digits")
            .arg(name, shown, quoted(octet))
            .arg(field.maxLength);
    case ValueFault::OctetAbove255:
        return QStringLiteral("%1 value %2: octet %3 is above 255").arg(name, shown, octet);
    }
    return {};
}

// Reads one file, once. run() splits the bytes into lines_, sorts known lines into settings_ and
// invalid_, makes choices of them, and then judges those choices together. The methods pass their
// results on through these members, so their order in run() matters: choicesOfLines() and the
// checks of the whole need both lists complete. Findings may be added in any order, as they are
// sorted by line at the end.
class Checker {
public:
    // Keeps a reference, so the file's bytes must outlive the Checker.
    explicit Checker(const QByteArray &file) : file_(file) {}

    ConfigReading run()
    {
        ConfigReading reading;
        // Set before anything is read, so that an empty file too gives empty fields and not the
        // designed start texts.
        reading.choices = emptyChoices();
        splitLines();
        if (lines_.empty()) {
            add(1, QStringLiteral("the file is empty; the wizard always writes at least one line"));
        } else {
            checkLineEnds();
            readSettings();
            checkEnding();
            reading.choices = choicesOfLines();
            // Without one writable setting there is nothing to compare, and the checks would list
            // what a whole file lacks.
            if (!settings_.empty())
                checkAsAWhole(reading.choices);
        }
        // Needed even for a short list, because the findings come from several passes over the
        // file and have not been sorted yet.
        keepFirstListed();
        reading.findings = std::move(findings_);
        reading.unlistedFaults = unlistedFaults_;
        reading.unlistedWarnings = unlistedWarnings_;
        return reading;
    }

private:
    void add(int line, const QString &text, bool warning = false)
    {
        findings_.push_back({line, text, warning});
        // Trimming at twice the limit and not at each addition means that a sort happens once in
        // at least kMostListed additions.
        if (findings_.size() >= std::size_t(2 * kMostListed))
            keepFirstListed();
    }

    // Keeps the first findings by line and counts the others, so that a file
    // of a million wrong lines takes no more memory than one of a hundred.
    void keepFirstListed()
    {
        // Stable, so findings on the same line stay in the order in which they were made.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const ConfigFinding &a, const ConfigFinding &b) { return a.line < b.line; });
        // Counted before the cut below discards them. The two totals add up over repeated trims,
        // as a finding that was cut does not come back.
        for (std::size_t i = std::size_t(kMostListed); i < findings_.size(); ++i)
            (findings_[i].warning ? unlistedWarnings_ : unlistedFaults_) += 1;
        if (findings_.size() > std::size_t(kMostListed))
            findings_.resize(std::size_t(kMostListed));
    }

    void splitLines()
    {
        qsizetype begin = 0;
        if (file_.startsWith(kUtf8Bom)) {
            add(1, QStringLiteral("the file begins with a UTF-8 byte-order mark; the wizard writes none"));
            // Skips the mark's three bytes; left in, they would make the first key unknown.
            begin = 3;
        }
        int number = 1;
        // Bytes that end in LF leave nothing over, so no extra line is made. An empty line at the
        // end therefore means two line ends in a row.
        while (begin < file_.size()) {
            const qsizetype lf = file_.indexOf('\n', begin);
            RawLine line;
            line.number = number++;
            if (lf < 0) {
                line.content = file_.mid(begin);
                line.end = LineEnd::None;
                begin = file_.size();
            } else {
                line.content = file_.mid(begin, lf - begin);
                line.end = LineEnd::Lf;
                // Takes off one CR, the one that belongs to the line end; others stay in the
                // content and are reported by checkLineEnds().
                if (line.content.endsWith('\r')) {
                    line.content.chop(1);
                    line.end = LineEnd::CrLf;
                }
                begin = lf + 1;
            }
            lines_.push_back(line);
        }
    }

    void checkLineEnds()
    {
        QList<int> lfOnly;
        QList<int> strayCr;
        for (const RawLine &line : lines_) {
            if (line.end == LineEnd::Lf)
                lfOnly << line.number;
            // Also true when the file stops between CR and LF: that line has no line end, and its
            // CR counts as a stray one.
            if (line.content.contains('\r'))
                strayCr << line.number;
            if (line.end == LineEnd::None)
                add(line.number, QStringLiteral("no line end: the file stops inside this line; the "
                                                "wizard ends every line with CR LF"));
        }
        if (!lfOnly.isEmpty())
            add(lfOnly.front(), QStringLiteral("%1 end%2 with LF only; the wizard ends every line with CR LF")
                                    .arg(lineList(lfOnly), lfOnly.size() == 1 ? "s" : ""));
        if (!strayCr.isEmpty())
            add(strayCr.front(), QStringLiteral("%1: a CR that is not part of a CR LF line end")
                                     .arg(lineList(strayCr)));
    }

    // The key of "PWD:" depends on the security type the file names.
    int passwordKey() const
    {
        // Looks through the whole file before the settings are read, so the answer holds even if
        // "PWD:" stands above the security type. The first such line counts, as in readSettings().
        // Exactly "2" means a WEP key; another value, or no line, means a pass phrase.
        const QByteArray protocolKey = Config_Keys[KeyWifiProtocol];
        for (const RawLine &line : lines_) {
            if (line.content.startsWith(protocolKey))
                return line.content.mid(protocolKey.size()) == "2" ? KeyWepKey : KeyWifiPassPhrase;
        }
        return KeyWifiPassPhrase;
    }

    // Sorts each line into settings_, invalid_ or a finding alone. A known key is tested for
    // repetition first, then for its place, then for its value.
    void readSettings()
    {
        QHash<QByteArray, int> keyOf;
        for (int key = 0; key < int(Config_Keys.size()); ++key) {
            // Both password keys have the text "PWD:", so one is left out; the lookup yields the
            // pass phrase, and pwdKey replaces it further down.
            if (key != KeyWepKey)
                keyOf.insert(QByteArray(Config_Keys[std::size_t(key)]), key);
        }
        const int pwdKey = passwordKey();
        std::map<int, int> firstLineOfKey;
        int lastRank = -1;
        int lastKey = -1;
        int lastLine = 0;
        for (const RawLine &line : lines_) {
            if (line.content.isEmpty())
                continue;
            // The first colon ends the key, as no known key has one inside. Later colons, as in a
            // server URL, belong to the value.
            const qsizetype colon = line.content.indexOf(':');
            if (colon < 0) {
                add(line.number, QStringLiteral("not a setting: the wizard writes a key such as "
                                                "\"RFID:\" followed by its value"));
                continue;
            }
            const QByteArray keyBytes = line.content.left(colon + 1);
            const auto known = keyOf.constFind(keyBytes);
            // The match is exact, letter case and blanks included. An unknown line takes no part
            // in the checks of repetition and order.
            if (known == keyOf.cend()) {
                QString text = QStringLiteral("unknown key %1").arg(quoted(shownValue(fromAnsi(keyBytes))));
                QStringList keys;
                for (const char *key : Config_Keys) {
                    // "PWD:" stands twice in the table and must not be suggested twice.
                    if (!keys.contains(QLatin1String(key)))
                        keys << QLatin1String(key);
                }
                const QString hint = didYouMean(fromAnsi(keyBytes), keys);
                if (!hint.isEmpty())
                    text += QStringLiteral("; ") + hint;
                add(line.number, text);
                continue;
            }
            const int key = *known == KeyWifiPassPhrase ? pwdKey : *known;
            const QByteArray value = line.content.mid(colon + 1);
            const auto first = firstLineOfKey.find(key);
            // The first line counts even if its value is refused: a repeated key is neither judged
            // nor stored. So a key stands at most once in settings_ and invalid_ together.
            if (first != firstLineOfKey.end()) {
                add(line.number, QStringLiteral("%1 again; the first is on line %2, and the wizard "
                                                "writes each key once")
                                     .arg(quoted(keyText(key)))
                                     .arg(first->second));
                continue;
            }
            firstLineOfKey.emplace(key, line.number);
            const int rank = fileRank(key);
            // lastRank stays at the highest rank so far. With "VPN Psk:" (rank 12) followed by
            // "Max Charging current:" (5) and "Max Charging time:" (6), both later lines are
            // reported against "VPN Psk:", and not just the first.
            if (rank < lastRank)
                add(line.number, QStringLiteral("%1 comes after %2 (line %3); the wizard writes it before")
                                     .arg(quoted(keyText(key)), quoted(keyText(lastKey)))
                                     .arg(lastLine));
            else {
                lastRank = rank;
                lastKey = key;
                lastLine = line.number;
            }
            bool warnedOnly = false;
            const QString problem = valueProblem(key, value, warnedOnly);
            // A value that merely earned a warning goes on into settings_, so the choices hold it
            // as written.
            if (!problem.isEmpty() && warnedOnly) {
                add(line.number, problem, true);
            } else if (!problem.isEmpty()) {
                add(line.number, problem);
                // Kept although refused: the line still shows that its box was ticked, which
                // network is meant and that its field was not left empty.
                invalid_.push_back({line.number, key, value});
                continue;
            }
            settings_.push_back({line.number, key, value});
        }
    }

    void checkEnding()
    {
        // The last line with content divides empty lines between settings, each reported, from
        // those at the end, which are counted.
        auto last = std::find_if(lines_.crbegin(), lines_.crend(),
                                 [](const RawLine &l) { return !l.content.isEmpty(); });
        if (last == lines_.crend()) {
            add(1, QStringLiteral("no settings: the wizard always writes at least one line"));
            return;
        }
        const int lastNumber = last->number;
        for (const RawLine &line : lines_) {
            if (line.content.isEmpty() && line.number < lastNumber)
                add(line.number, QStringLiteral("empty line; the wizard writes none between settings"));
        }
        // True when the last line begins with a key that closes the file by itself, whatever its
        // value.
        bool endsAlone = false;
        for (const FileLine &fileLine : kFileLines) {
            endsAlone = endsAlone || (endsFileWithoutEmptyLine(fileLine.key)
                                      && last->content.startsWith(Config_Keys[fileLine.key]));
        }
        const int trailing = int(lines_.back().number - lastNumber);
        const int expected = endsAlone ? 0 : 1;
        if (trailing < expected)
            add(lastNumber, QStringLiteral("the file ends right after this line; the wizard adds one "
                                           "more line end (an empty line) unless the last line is "
                                           "\"Trap Port:\""));
        else if (trailing > expected)
            add(lastNumber + expected + 1,
                endsAlone ? QStringLiteral("empty line at the end; the wizard ends the file with the "
                                           "line end of %1")
                                .arg(quoted(QString::fromLatin1(last->content.left(
                                    last->content.indexOf(':') + 1))))
                          : QStringLiteral("more than one empty line at the end; the wizard writes one"));
    }

    // The network a line belongs to: 0 Wi-Fi, 1 3G, -1 none.
    static int networkOf(int key)
    {
        // The same numbers serve as commInterface in choicesOfLines(), so the two must change
        // together.
        switch (keyGroup(key)) {
        case KeyGroup::Wifi:
            return 0;
        case KeyGroup::ThreeG:
            return 1;
        default:
            return -1;
        }
    }

    // The file's network: that of its first network line, among the lines
    // whose values the wizard could write, else among the others.
    const Setting *firstNetworkLine() const
    {
        for (const std::vector<Setting> *lines : {&settings_, &invalid_}) {
            for (const Setting &s : *lines) {
                if (networkOf(s.key) >= 0)
                    return &s;
            }
        }
        return nullptr;
    }

    const Setting *settingOf(int key) const
    {
        // Searches settings_ alone, so a key whose value was refused counts as absent here.
        const auto found = std::find_if(settings_.cbegin(), settings_.cend(),
                                        [key](const Setting &s) { return s.key == key; });
        return found == settings_.cend() ? nullptr : &*found;
    }

    // The choices the lines stand for. A line whose value the wizard could
    // not write ticks its box but leaves its field empty.
    WizardChoices choicesOfLines() const
    {
        WizardChoices choices = emptyChoices();
        for (const Setting &s : settings_)
            take(*fieldOfKey(s.key), s, choices);
        // A field without a box has a null member pointer and is passed over.
        for (const Setting &s : invalid_) {
            if (bool WizardChoices::*tick = kFields[*fieldOfKey(s.key)].tick)
                choices.*tick = true;
        }
        if (const Setting *network = firstNetworkLine()) {
            choices.networkSetting = true;
            choices.commInterface = networkOf(network->key);
        }
        // Done after every line has been taken in, since "RFID:" may stand below this line. With
        // "RFID:0" code 3 is index 3; otherwise the list lacks RFID card, and code 3 is index 2.
        // Code 0 then has no index and leaves the mode as it was.
        if (const Setting *auth = settingOf(KeyAuthenticationMode)) {
            const int code = auth->value.toInt();
            if (choices.rfid == 0)
                choices.authMode = code;
            else if (code > 0)
                choices.authMode = code - 1;
        }
        return choices;
    }

    // Judges the lines as a whole by the wizard's own checks and writer.
    void checkAsAWhole(WizardChoices choices)
    {
        // A reset excludes the other lines, so each of them is reported and nothing further is
        // judged. `choices` is a copy: the placeholders filled in below do not reach the choices
        // that run() returns.
        if (const Setting *reset = settingOf(KeyResetToFactory)) {
            for (const Setting &s : settings_) {
                if (s.key != KeyResetToFactory)
                    add(s.line, QStringLiteral("%1 with \"Reset To Factory:1\" (line %2); the wizard "
                                               "writes that line alone")
                                    .arg(quoted(keyText(s.key)))
                                    .arg(reset->line));
            }
            for (const Setting &s : invalid_) {
                if (s.key != KeyResetToFactory)
                    add(s.line, QStringLiteral("%1 with \"Reset To Factory:1\"; the wizard writes "
                                               "that line alone").arg(quoted(keyText(s.key))));
            }
            return;
        }
        // A line whose value the wizard could not write stands for a field
        // that is filled; when the field decides what else is asked, what
        // follows cannot be judged.
        for (const Setting &s : invalid_) {
            if (kFields[*fieldOfKey(s.key)].decides)
                return;
        }

        QSet<int> judged;  // lines already reported, left out of the comparison below
        // Null when no line belongs to a network, but then `group` is -1 for each line and the
        // pointer is not used.
        const Setting *network = firstNetworkLine();
        for (const std::vector<Setting> *lines : {&settings_, &invalid_}) {
            for (const Setting &s : *lines) {
                const int group = networkOf(s.key);
                if (group >= 0 && group != networkOf(network->key)) {
                    add(s.line, QStringLiteral("a %1 line in a file with %2 lines (line %3); the "
                                               "wizard writes the lines of one network, Wi-Fi or 3G")
                                    .arg(group == 1 ? "3G" : "Wi-Fi", group == 1 ? "Wi-Fi" : "3G")
                                    .arg(network->line));
                    judged.insert(s.line);
                } else if (lines == &invalid_) {
                    // Filled in, so that the checks look past it.
                    fillPlaceholder(*fieldOfKey(s.key), choices);
                    // The value has had its finding already. The placeholder keeps routeRefusals()
                    // from also calling the line missing.
                    judged.insert(s.line);
                }
            }
        }
        const Setting *auth = settingOf(KeyAuthenticationMode);
        // This pair has no index in choices.authMode, so the step checks would ask for an answer
        // that the file does give.
        if (auth && auth->value.toInt() == 0 && choices.rfid == 1) {
            add(auth->line, QStringLiteral("\"Authentication Mode:0\" (RFID card) with \"RFID:1\"; "
                                           "the wizard offers RFID card only with \"RFID:0\""));
            return;
        }

        const std::vector<Refusal> refusals = routeRefusals(choices);
        for (const Refusal &refusal : refusals) {
            const int key = refusal.field ? kFields[*refusal.field].key : -1;
            if (key < 0) {
                add(1, QStringLiteral("the wizard would refuse these settings: %1").arg(refusal.message));
                continue;
            }
            add(lineBefore(key), QStringLiteral("no %1 line here; the wizard asks for it: %2")
                                     .arg(quoted(keyText(key)), refusal.message));
        }
        // Goes on past a refusal only if the last one names a field on which no other question
        // depends. Otherwise the writer would be run on an unfinished route, and good lines would
        // be reported.
        if (!refusals.empty() && (!refusals.back().field || kFields[*refusals.back().field].decides))
            return;

        // Every other line must be one the wizard writes for these choices.
        const QList<QByteArray> written = composeConfigFile(choices).split('\n');
        QSet<QByteArray> writtenLines;
        // Splitting at LF leaves the CR on each line. The empty pieces at the end do no harm, as a
        // tested line has at least its key.
        for (QByteArray line : written) {
            if (line.endsWith('\r'))
                line.chop(1);
            writtenLines.insert(line);
        }
        for (const Setting &s : settings_) {
            if (judged.contains(s.line))
                continue;
            const QByteArray line = QByteArray(Config_Keys[std::size_t(s.key)]) + s.value;
            // The bytes of key and value must both agree, so this also finds a line whose key is
            // written but with another value.
            if (!writtenLines.contains(line))
                add(s.line, whyNotWritten(s.key, choices));
        }
    }

    static WizardChoices emptyChoices()
    {
        // A line that is missing stands for an empty field, not a designed default.
        WizardChoices choices;
        // Each field with a start text has to be emptied here. One left out would let a file
        // without its line pass as if the line were there.
        choices.ocppChargeBoxId.clear();
        choices.ocppChargePointModel.clear();
        choices.ocppTimeout.clear();
        choices.snmpPort.clear();
        choices.trapPort.clear();
        choices.wifiNetmask = {};
        return choices;
    }

    // Takes values that valueProblem() has let through and converts them without further checks.
    static void take(FieldId field, const Setting &s, WizardChoices &choices)
    {
        const FieldRules &rules = kFields[field];
        switch (rules.kind) {
        case FieldKind::Tick:
            choices.*rules.tick = true;
            break;
        case FieldKind::TickedChoice:
        case FieldKind::Choice:
            if (rules.tick)
                choices.*rules.tick = true;
            // This line holds the item's text, so its position in the list is the index; the other
            // lists write the index itself.
            if (s.key == KeyMaxChargingCurrent)
                choices.*rules.index = int(optionTexts(rules.items).indexOf(QString::fromLatin1(s.value)));
            else if (s.key != KeyAuthenticationMode)  // set once the RFID choice is known
                choices.*rules.index = s.value.toInt();
            break;
        case FieldKind::Text:
        case FieldKind::Digits:
            choices.*rules.text = fromAnsi(s.value);
            break;
        case FieldKind::Address: {
            // The split gives four parts for a checked address; with fewer, the loop would read
            // past the end of the list.
            const QList<QByteArray> octets = s.value.split('.');
            Octets address;
            for (int i = 0; i < 4; ++i)
                address[std::size_t(i)] = QString::fromLatin1(octets[i]);
            choices.*rules.address = address;
            break;
        }
        }
    }

    // The line a missing key belongs before: the first later one, or the end.
    int lineBefore(int key) const
    {
        int best = 0;
        for (const Setting &s : settings_) {
            if (fileRank(s.key) > fileRank(key) && (best == 0 || s.line < best))
                best = s.line;
        }
        // Nothing later follows, so the line would go in place of the closing empty line, or one
        // past the last line if that holds text.
        if (best == 0)
            best = lines_.back().content.isEmpty() ? lines_.back().number : lines_.back().number + 1;
        return best;
    }

    bool fileHas(KeyGroup group) const
    {
        // Counts writable lines alone; a refused "SNMP Port:" does not make the file a mixed one.
        return std::any_of(settings_.cbegin(), settings_.cend(),
                           [&](const Setting &s) { return keyGroup(s.key) == group; });
    }

    QString whyNotWritten(int key, const WizardChoices &choices) const
    {
        const QString name = quoted(keyText(key));
        // `mixed` goes before the condition and brings its own "; ", so it can be left empty.
        auto only = [&](const QString &condition, const QString &mixed = QString()) {
            return QStringLiteral("%1: %2the wizard writes it only with %3").arg(name, mixed, condition);
        };
        if (key == KeyAuthenticationMode)
            return only(QStringLiteral("an \"RFID:\" line"));
        const Section *section = sectionOfKey(key);
        if (keyGroup(key) == KeyGroup::Ocpp || keyGroup(key) == KeyGroup::Snmp) {
            const bool ocpp = keyGroup(key) == KeyGroup::Ocpp;
            const QString mixed = fileHas(ocpp ? KeyGroup::Snmp : KeyGroup::Ocpp)
                ? QStringLiteral("an %1 line in a file with %2 lines; ").arg(ocpp ? "OCPP" : "SNMP", ocpp ? "SNMP" : "OCPP")
                : QString();
            // The backend is already the right one here, so the section's narrower condition is
            // the reason to give.
            if (ocpp && ocppBackendRouted(choices) && section && section->writtenOnlyWith)
                return only(QLatin1String(section->writtenOnlyWith), mixed);
            // The codes are those in the file, which stay the same with and without "RFID:0"; just
            // the index in the choices shifts.
            return only(ocpp ? QStringLiteral("\"Authentication Mode:3\" (OCPP backend)")
                             : QStringLiteral("\"Authentication Mode:1\" (SNMP backend)"),
                        mixed);
        }
        // Must come before the general section test, which would name a wider condition and hide
        // that this security type has no key.
        if (key == KeyWifiPassPhrase && choices.wifiProtocol == 3)
            return only(QStringLiteral("a security type that has a key (\"WiFi Prorocol:\" 0, 1 or 2)"));
        if (section && section->writtenOnlyWith)
            return only(QLatin1String(section->writtenOnlyWith));
        // Left for lines that no single condition explains.
        return QStringLiteral("%1: the wizard does not write this line together with the other lines of "
                              "this file").arg(name);
    }

    const QByteArray &file_;
    std::vector<RawLine> lines_;
    // In file order, at most one for each key. invalid_ has the same form but holds known keys
    // whose values were refused.
    std::vector<Setting> settings_;
    std::vector<Setting> invalid_;
    std::vector<ConfigFinding> findings_;
    // Findings cut from the list, counted apart so that a file with nothing but warnings can still
    // be told from a faulty one.
    qsizetype unlistedFaults_ = 0;
    qsizetype unlistedWarnings_ = 0;
};

} // namespace

ConfigReading readConfigFile(const QByteArray &file)
{
    // The Checker lives for this one expression, so its reference to `file` cannot outlast the
    // caller's bytes.
    return Checker(file).run();
}
