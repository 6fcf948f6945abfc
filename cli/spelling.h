// Forgiving comparison of names and list texts, and the closest valid
// spellings to offer when a word is not recognised.
#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// Lower case, without blanks, hyphens and underscores: "Wi-Fi IP mode",
// "wifi ip mode" and "WiFi_IP_Mode" all read "wifiipmode".
QString looseForm(const QString &text);

// Up to `most` of `candidates` that are close to `word` (a small edit
// distance between the loose forms, or one containing the other), closest
// first; none for a word far longer than any name.
QStringList closestSpellings(const QString &word, const QStringList &candidates, int most = 3);

// "did you mean "A" or "B"?", or an empty string when nothing is close.
QString didYouMean(const QString &word, const QStringList &candidates);

// "A", "B" or "C" - for listing every valid text.
QString quotedList(const QStringList &texts, const QString &lastJoin = QStringLiteral("or"));

} // namespace cli
