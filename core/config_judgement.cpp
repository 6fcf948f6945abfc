/*
 * Decides whether settings that were judged one by one could also stand together in one file. The
 * judgement goes from coarse to fine: a reset line that excludes the rest, unwritable values that
 * leave open what else is asked, lines of two networks, the wizard's step checks, and last a
 * comparison with what composeConfigFile() gives for the same choices. Several stages end the
 * judgement early, since later findings would rest on choices that are already in doubt.
 */
#include "core/config_judgement.h"

#include "core/conditions.h"
#include "core/config_meaning.h"
#include "core/fields.h"
#include "core/route.h"
#include "core/sections.h"

#include <algorithm>

namespace {

// "Reset To Factory:1" stands alone; false when the file has no such line.
bool resetStandsAlone(const FileSettings &settings, ConfigFindings &findings)
{
    const Setting *reset = settingOf(settings, KeyResetToFactory);
    if (!reset)
        return false;
    for (const Setting &s : settings.written) {
        if (s.key != KeyResetToFactory)
            findings.add(s.line, QStringLiteral("%1 with \"Reset To Factory:1\" (line %2); the wizard "
                                                "writes that line alone")
                                     .arg(quotedKey(s.key))
                                     .arg(reset->line));
    }
    // These already have a finding for their value; they get a second one, as they would be out of
    // place even with a good value.
    for (const Setting &s : settings.unwritable) {
        if (s.key != KeyResetToFactory)
            findings.add(s.line, QStringLiteral("%1 with \"Reset To Factory:1\"; the wizard writes "
                                                "that line alone").arg(quotedKey(s.key)));
    }
    return true;
}

// Lines of the other network, and lines whose values the wizard could not
// write, filled in so that the checks look past them. Returns their lines,
// judged already.
std::vector<int> judgeNetworksAndFillIn(const FileSettings &settings, WizardChoices &choices,
                                        ConfigFindings &findings)
{
    std::vector<int> judged;
    // May be null, but it is dereferenced below only for a line that has a network itself, and
    // then firstNetworkLine() has found at least that line.
    const Setting *network = firstNetworkLine(settings);
    for (const std::vector<Setting> *lines : {&settings.written, &settings.unwritable}) {
        for (const Setting &s : *lines) {
            const int group = networkOf(s.key);
            if (group >= 0 && group != networkOf(network->key)) {
                findings.add(s.line, QStringLiteral("a %1 line in a file with %2 lines (line %3); the "
                                                    "wizard writes the lines of one network, Wi-Fi or 3G")
                                         .arg(group == 1 ? "3G" : "Wi-Fi", group == 1 ? "Wi-Fi" : "3G")
                                         .arg(network->line));
                judged.push_back(s.line);
            } else if (lines == &settings.unwritable) {
                fillPlaceholder(*fieldOfKey(s.key), choices);
                judged.push_back(s.line);
            }
        }
    }
    return judged;
}

// The line a missing key belongs before: the first later one, or the end.
int lineBefore(int key, const FileSettings &settings, const std::vector<RawLine> &lines)
{
    // Lines count from 1, so 0 can mean that none was found. The smallest line is sought, not the
    // first match by rank, because the file's lines may be out of order.
    int best = 0;
    for (const Setting &s : settings.written) {
        if (fileRank(s.key) > fileRank(key) && (best == 0 || s.line < best))
            best = s.line;
    }
    if (best == 0)
        best = lines.back().content.isEmpty() ? lines.back().number : lines.back().number + 1;
    return best;
}

// What the step checks refuse, each at the line its answer would be on.
// False when what follows a refusal cannot be judged.
bool judgeByTheChecks(const FileSettings &settings, const std::vector<RawLine> &lines,
                      const WizardChoices &choices, ConfigFindings &findings)
{
    const std::vector<Refusal> refusals = routeRefusals(choices);
    for (const Refusal &refusal : refusals) {
        const int key = refusal.field ? kFields[*refusal.field].key : -1;
        if (key < 0) {
            findings.add(1, QStringLiteral("the wizard would refuse these settings: %1").arg(refusal.message));
            continue;
        }
        findings.add(lineBefore(key, settings, lines), QStringLiteral("no %1 line here; the wizard asks for it: %2")
                                                           .arg(quotedKey(key), refusal.message));
    }
    // The last refusal settles it: if it names a field that decides nothing further, the other
    // lines can still be compared with the writer's. A refusal without a field ends the judgement.
    return refusals.empty() || (refusals.back().field && !kFields[*refusals.back().field].decides);
}

bool fileHas(const FileSettings &settings, KeyGroup group)
{
    return std::any_of(settings.written.cbegin(), settings.written.cend(),
                       [&](const Setting &s) { return keyGroup(s.key) == group; });
}

// Why the wizard would not write a line with these choices.
QString whyNotWritten(int key, const WizardChoices &choices, const FileSettings &settings)
{
    const QString name = quotedKey(key);
    auto only = [&](const QString &condition, const QString &mixed = QString()) {
        return QStringLiteral("%1: %2the wizard writes it only with %3").arg(name, mixed, condition);
    };
    if (key == KeyAuthenticationMode)
        return only(QStringLiteral("an \"RFID:\" line"));
    const Section *section = sectionOfKey(key);
    if (keyGroup(key) == KeyGroup::Ocpp || keyGroup(key) == KeyGroup::Snmp) {
        const bool ocpp = keyGroup(key) == KeyGroup::Ocpp;
        const QString mixed = fileHas(settings, ocpp ? KeyGroup::Snmp : KeyGroup::Ocpp)
            ? QStringLiteral("an %1 line in a file with %2 lines; ").arg(ocpp ? "OCPP" : "SNMP", ocpp ? "SNMP" : "OCPP")
            : QString();
        // With the OCPP backend already chosen, naming the backend would explain nothing, so the
        // narrower condition of the key's section is given.
        if (ocpp && ocppBackendRouted(choices) && section && writtenOnlyWith(*section))
            return only(QLatin1String(writtenOnlyWith(*section)), mixed);
        return only(QLatin1String(inTheFilesWords(ocpp ? ocppBackendRouted : snmpBackendRouted)), mixed);
    }
    // Asked before the section's own condition, as the choice of security type is the more exact
    // reason for a "PWD:" line too many.
    if (key == KeyWifiPassPhrase && choices.wifiProtocol == 3)
        return only(QStringLiteral("a security type that has a key (\"WiFi Prorocol:\" 0, 1 or 2)"));
    if (section && writtenOnlyWith(*section))
        return only(QLatin1String(writtenOnlyWith(*section)));
    return QStringLiteral("%1: the wizard does not write this line together with the other lines of "
                          "this file").arg(name);
}

// Every line not judged yet must be one the wizard writes for these choices.
void judgeByTheWriter(const FileSettings &settings, const std::vector<int> &judged, const WizardChoices &choices,
                      ConfigFindings &findings)
{
    // The writer itself is the rule here, so a change to what it writes needs no matching change
    // in this check.
    const QByteArray composed = composeConfigFile(choices);
    std::vector<QByteArrayView> written;
    for (QByteArrayView rest(composed); !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\r');  // a written value holds no line break
        written.push_back(rest.first(end));
        // Steps over CR and LF together. The empty line at the end becomes an empty view, which
        // matches no setting.
        rest = rest.sliced(end + 2);
    }
    for (const Setting &s : settings.written) {
        if (std::find(judged.cbegin(), judged.cend(), s.line) != judged.cend())
            continue;
        const QByteArrayView key = Config_Keys[std::size_t(s.key)];
        // Key and value are compared in place, without joining them: "RFID:1" matches by its size
        // 5 + 1, its start and its last byte. The lengths come first, so that a written "RFID:10"
        // would not pass for it.
        const bool writes = std::any_of(written.cbegin(), written.cend(), [&](QByteArrayView line) {
            return line.size() == key.size() + s.value.size() && line.startsWith(key)
                && line.sliced(key.size()) == s.value;
        });
        if (!writes)
            findings.add(s.line, whyNotWritten(s.key, choices, settings));
    }
}

} // namespace

void judgeAsAWhole(const FileSettings &settings, const std::vector<RawLine> &lines, WizardChoices choices,
                   ConfigFindings &findings)
{
    if (resetStandsAlone(settings, findings))
        return;
    // A line whose value the wizard could not write stands for a field that
    // is filled; when the field decides what else is asked, what follows
    // cannot be judged.
    for (const Setting &s : settings.unwritable) {
        // Tested before any placeholder is filled in, since a made-up answer to such a field would
        // send the checks down a route the file does not name.
        if (kFields[*fieldOfKey(s.key)].decides)
            return;
    }
    const std::vector<int> judged = judgeNetworksAndFillIn(settings, choices, findings);
    const Setting *auth = settingOf(settings, KeyAuthenticationMode);
    // With "RFID:1" the list of modes has no RFID card entry, so code 0 has no place in `choices`
    // and the checks below would blame a missing answer instead.
    if (auth && settingNumber(auth->value) == 0 && choices.rfid == 1) {
        findings.add(auth->line, QStringLiteral("\"Authentication Mode:0\" (RFID card) with \"RFID:1\"; "
                                                "the wizard offers RFID card only with \"RFID:0\""));
        return;
    }
    if (judgeByTheChecks(settings, lines, choices, findings))
        judgeByTheWriter(settings, judged, choices, findings);
}
