/*
 * Compares names loosely, ranks near misses by edit distance and makes input text visible in
 * messages. looseForm and looselyEqual share the same two helpers, which keeps their idea of equal
 * names the same. A suggestion runs from didYouMean through closestSpellings, which measures loose
 * forms but returns the candidates as they were given, to quotedList. The three shown functions
 * all pass through escaped and differ only in cutting and in keeping line breaks. No state is kept
 * between calls.
 */
#include "core/spelling.h"

#include <algorithm>
#include <vector>

namespace {

// What a loose form leaves out.
bool looselyDropped(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'_';
}

// QChar::toLower(), ASCII without a table lookup: names and items are ASCII.
QChar lowered(QChar c)
{
    if (c.unicode() < 0x80)
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return c.toLower();
}

} // namespace

QString looseForm(const QString &text)
{
    // The buffer needs no more than the text's own length, as each character gives one or none. It
    // starts uninitialized, so the truncation below must cut off whatever was not written.
    QString loose(text.size(), Qt::Uninitialized);
    QChar *out = loose.data();
    for (const QChar c : text) {
        if (!looselyDropped(c))
            *out++ = lowered(c);
    }
    loose.truncate(out - loose.constData());
    return loose;
}

bool looselyEqual(QStringView text, QLatin1StringView other)
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        while (i < text.size() && looselyDropped(text[i]))
            ++i;
        while (j < other.size() && looselyDropped(QChar(other[j])))
            ++j;
        // Tested only after both sides have skipped their dropped characters, so trailing ones do
        // no harm: "SSID " equals "ssid". If only one side is at its end, the other still has a
        // character that counts.
        if (i == text.size() || j == other.size())
            return i == text.size() && j == other.size();
        if (lowered(text[i]) != lowered(QChar(other[j])))
            return false;
        ++i;
        ++j;
    }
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
    // d[i][j] is the distance between the first i characters of `a` and the first j of `b`. Row 0
    // and column 0 compare with an empty text, which costs one step per character.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two swapped neighbours cost one step instead of two: "sisd" is 1 away from "ssid",
            // not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}
} // namespace

QStringList closestSpellings(const QString &word, const QStringList &candidates, int most)
{
    // A first, wider limit of 256 on the raw word, so that a huge one is not even copied into its
    // loose form. It leaves room for blanks and hyphens, which the limit of 64 below no longer
    // counts.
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
        // A third of the longer form may differ, but at least 2, so short names still tolerate a
        // slip: 4 characters allow 2, 12 allow 4.
        const int allowed = std::max<int>(2, int(std::max(loose.size(), candidate.size()) / 3));
        // Containment overrides the limit: "ssid" is 4 away from "wifissid", where only 2 are
        // allowed, yet it scores 1. The minimum keeps an exact match at 0, ahead of mere parts.
        if (contained)
            score = std::min(score, 1);
        else if (score > allowed)
            continue;
        close.push_back({score, i, candidates[i]});
    }
    // Equal scores keep the order of the candidate list, so the same word gets the same
    // suggestions each time.
    std::stable_sort(close.begin(), close.end(), [](const Scored &x, const Scored &y) {
        return x.score != y.score ? x.score < y.score : x.order < y.order;
    });
    QStringList best;
    for (const Scored &s : close) {
        if (best.size() == most)
            break;
        // A text listed twice among the candidates is offered once and does not use up a second
        // place of `most`.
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

namespace {

// Longer texts are cut to their first kShownFrom characters.
constexpr qsizetype kMostShown = 80;
// The gap between the two limits makes room for the note: 81 characters become 60 plus the 19 of
// "... (81 characters)", so cutting does not lengthen the text, escapes aside.
constexpr qsizetype kShownFrom = 60;

bool isHidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Format:  // bidirectional controls, zero-width characters, ...
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:  // a lone half of a pair
        return true;
    default:
        return false;
    }
}

void appendEscaped(QString &shown, char32_t c)
{
    switch (c) {
    case U'\n':
        shown += QLatin1String("\\n");
        return;
    case U'\r':
        shown += QLatin1String("\\r");
        return;
    case U'\t':
        shown += QLatin1String("\\t");
        return;
    default:
        break;
    }
    shown += c <= 0xFF ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                       : QStringLiteral("\\u%1").arg(uint(c), c <= 0xFFFF ? 4 : 6, 16, QLatin1Char('0'));
}

// `text` with every hidden character written out; line breaks too unless
// `keepLineBreaks`.
QString escaped(QStringView text, bool keepLineBreaks)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // Both halves of a pair are judged and copied as one character. A half without its partner
        // is taken alone, and isHidden then has it written out as an escape.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if ((c == U'\n' && keepLineBreaks) || !isHidden(c))
            shown += text.sliced(i, units);
        else
            appendEscaped(shown, c);
        i += units;
    }
    return shown;
}

} // namespace

QString shownValue(QStringView value)
{
    if (value.size() <= kMostShown)
        return escaped(value, false);
    // Cut before escaping, so the limit counts the input's own UTF-16 units and no escape is
    // broken in the middle. The length given is that of the whole value.
    return QStringLiteral("%1... (%2 characters)").arg(escaped(value.first(kShownFrom), false)).arg(value.size());
}

QString shownPath(QStringView path)
{
    return escaped(path, false);
}

QString shownMessage(QStringView message)
{
    return escaped(message, true);
}

QString located(const QString &file, int line, const QString &text)
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text)
                    : QStringLiteral("%1: %2").arg(file, text);
}
