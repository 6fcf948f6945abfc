/*
 * Compares names by their loose forms and picks the candidates nearest to an unknown word. Each
 * candidate gets a score, the edit distance or at most 1 when one form contains the other; those
 * too far off are dropped and the rest sorted. didYouMean words the result through quotedList.
 */
#include "cli/spelling.h"

#include <algorithm>
#include <vector>

namespace cli {

QString looseForm(const QString &text)
{
    QString loose;
    loose.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == u'-' || c == u'_')
            continue;
        loose.append(c.toLower());
    }
    return loose;
}

namespace {
// Longer words are no misspelt name: the closest are not looked for, which
// would take time and memory in proportion to the word's length.
constexpr qsizetype kMostHintedLength = 64;

// Edit distance with transpositions of neighbours (optimal string alignment).
int editDistance(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // d[i][j] is the distance between the first i characters of `a` and the first j of `b`;
    // against an empty text it is the other's length.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two swapped neighbours cost one edit instead of two: "ssdi" against "ssid" takes
            // d[2][2], which is 0, plus 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}
} // namespace

QStringList closestSpellings(const QString &word, const QStringList &candidates, int most)
{
    // Checked on the raw word first, so that a huge one is not even folded; the factor leaves room
    // for blanks and hyphens that the loose form drops.
    if (word.size() > 4 * kMostHintedLength)
        return {};
    const QString loose = looseForm(word);
    if (loose.size() > kMostHintedLength)
        return {};
    struct Scored {
        int score;
        qsizetype order;
        QString text;
    };
    std::vector<Scored> close;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString candidate = looseForm(candidates[i]);
        int score = editDistance(loose, candidate);
        // A word that is part of a name (or the reverse) is close too: "SSID" of "Wi-Fi SSID".
        const bool contained = loose.size() >= 3 && candidate.size() >= 3
            && (candidate.contains(loose) || loose.contains(candidate));
        // A third of the longer form may differ, but at least 2 edits: 12 characters allow 4, and
        // 5 characters still allow 2.
        const int allowed = std::max<int>(2, int(std::max(loose.size(), candidate.size()) / 3));
        if (contained)
            score = std::min(score, 1);
        else if (score > allowed)
            continue;
        close.push_back({score, i, candidates[i]});
    }
    // Equal scores keep the order of the candidates, so the same word gets the same hints each
    // time.
    std::stable_sort(close.begin(), close.end(), [](const Scored &x, const Scored &y) {
        return x.score != y.score ? x.score < y.score : x.order < y.order;
    });
    QStringList best;
    for (const Scored &s : close) {
        if (best.size() == most)
            break;
        // A text listed twice among the candidates is offered once and takes up one place of
        // `most`.
        if (!best.contains(s.text))
            best.append(s.text);
    }
    return best;
}

QString quotedList(const QStringList &texts, const QString &lastJoin)
{
    QString list;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            list += i + 1 == texts.size() ? QStringLiteral(" %1 ").arg(lastJoin) : QStringLiteral(", ");
        list += u'"' + texts[i] + u'"';
    }
    return list;
}

QString didYouMean(const QString &word, const QStringList &candidates)
{
    const QStringList best = closestSpellings(word, candidates);
    return best.isEmpty() ? QString() : QStringLiteral("did you mean %1?").arg(quotedList(best));
}

} // namespace cli
