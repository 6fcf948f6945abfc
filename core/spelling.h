// Forgiving comparison of names and list texts, the closest valid spellings
// to offer when a word is not recognised, and texts shown in messages.
#pragma once

#include <QString>
#include <QStringList>

// Lower case, without blanks, hyphens and underscores: "Wi-Fi IP mode",
// "wifi ip mode" and "WiFi_IP_Mode" all read "wifiipmode".
QString looseForm(const QString &text);
// looseForm(text) == looseForm(other), told without building either.
bool looselyEqual(QStringView text, QLatin1StringView other);

// Up to `most` of `candidates` that are close to `word` (a small edit
// distance between the loose forms, or one containing the other), closest
// first; none for a word far longer than any name.
QStringList closestSpellings(const QString &word, const QStringList &candidates, int most = 3);

// "did you mean "A" or "B"?", or an empty string when nothing is close.
QString didYouMean(const QString &word, const QStringList &candidates);

// "A", "B" or "C" - for listing every valid text.
QString quotedList(const QStringList &texts, const QString &lastJoin = QStringLiteral("or"));

// Text from the input as a message shows it: control characters (C0, DEL,
// C1), line and paragraph separators and format characters (the
// bidirectional controls among them) written out as \n, \x1b or \u202e, so
// that no input can cut a message short or move, recolour or retitle the
// terminal; a long text cut short, with its length.
QString shownValue(QStringView value);

// A path or a file name as a message shows it: like shownValue(), but
// nothing cut.
QString shownPath(QStringView path);

// A whole message as shown on a terminal: like shownValue(), but its line
// breaks kept and nothing cut.
QString shownMessage(QStringView message);

// "FILE:LINE: text" as compilers write it, or "FILE: text" for line 0 (the
// whole file, or nothing in it in particular).
QString located(const QString &file, int line, const QString &text);

// The most problems or findings one run lists, the first by line; of the
// others it says how many there are.
inline constexpr qsizetype kMostListed = 100;
