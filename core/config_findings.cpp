/*
 * Collects the findings of one file in whatever order they come and gives them up sorted by line.
 * The list may grow to twice kMostListed before it is sorted and cut, which spreads the cost of
 * sorting over many additions. Unknown keys are kept beside it, so that spelling hints are worked
 * out in moveInto() for lines that survive the last cut.
 */
#include "core/config_findings.h"

#include "core/spelling.h"
#include "platform/convert.h"

#include <algorithm>

void ConfigFindings::add(int line, const QString &text, bool warning)
{
    findings_.push_back({line, text, warning});
    if (findings_.size() >= std::size_t(2 * kMostListed))
        keepFirstListed();
}

void ConfigFindings::addUnknownKey(int line, QByteArrayView key)
{
    // Stored before add(), because add() may trim at once and then drops this entry too if its
    // line falls past the listed ones.
    unknownKeys_.emplace(line, key.toByteArray());
    add(line, QStringLiteral("unknown key %1").arg(quoted(shownValue(fromAnsi(key)))));
}

void ConfigFindings::moveInto(ConfigReading &reading)
{
    keepFirstListed();
    addSpellingHints();
    reading.findings = std::move(findings_);
    reading.unlistedFaults = unlistedFaults_;
    reading.unlistedWarnings = unlistedWarnings_;
}

// Keeps the first findings by line and counts the others, so that a file of
// a million wrong lines takes no more memory than one of a hundred.
void ConfigFindings::keepFirstListed()
{
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const ConfigFinding &a, const ConfigFinding &b) { return a.line < b.line; });
    for (std::size_t i = std::size_t(kMostListed); i < findings_.size(); ++i)
        (findings_[i].warning ? unlistedWarnings_ : unlistedFaults_) += 1;
    if (findings_.size() > std::size_t(kMostListed)) {
        findings_.resize(std::size_t(kMostListed));
        unknownKeys_.erase(unknownKeys_.upper_bound(findings_.back().line), unknownKeys_.end());
    }
}

void ConfigFindings::addSpellingHints()
{
    if (unknownKeys_.empty())
        return;
    QStringList keys;
    for (const char *key : Config_Keys) {
        if (!keys.contains(QLatin1String(key)))
            keys << QLatin1String(key);
    }
    for (ConfigFinding &finding : findings_) {
        const auto unknown = unknownKeys_.find(finding.line);
        // A line may carry findings of other kinds, such as one about its line end, so the text
        // decides which of them gets the hint.
        if (unknown == unknownKeys_.end() || !finding.text.startsWith(u"unknown key "))
            continue;
        const QString hint = didYouMean(fromAnsi(unknown->second), keys);
        if (!hint.isEmpty())
            finding.text += QStringLiteral("; ") + hint;
    }
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString quotedKey(int key)
{
    return quoted(QLatin1String(Config_Keys[std::size_t(key)]));
}
