// Random choice sets that the window can reach and save: every list at one
// of its items or none, every edit holding what it keeps from typing or a
// paste (control characters but no line break or NUL, characters of
// Windows-1252 and beyond, up to the most its edit holds), made to pass the
// step checks as a user does, by filling in what a refusal asks for.
//
// `pick(lo, hi)` gives a number from lo to hi, both included: a seeded
// generator in the tests, the fuzzer's data in the fuzz targets.
#pragma once

#include "core/choices.h"
#include "core/fields.h"
#include "core/route.h"

#include <QString>
#include <algorithm>
#include <optional>

namespace reachable {

// Characters a paste brings into an edit, by kind.
inline QChar pastedCharacter(const auto &pick)
{
    switch (pick(0, 5)) {
    case 0:  // C0 controls but NUL, CR and LF, and DEL: the edit keeps them
    {
        const int c = pick(1, 0x20);
        return QChar(char16_t(c == 0x20 ? 0x7F : c == '\r' ? 0x1B : c == '\n' ? 0x09 : c));
    }
    case 1:  // the upper half of Windows-1252, its unassigned bytes as C1 controls
        return QChar(char16_t(pick(0x80, 0xFF)));
    case 2:  // beyond Windows-1252: written as '?'
        return QChar(char16_t(pick(0x100, 0xD7FF)));
    default:
        return QChar(char16_t(pick(0x20, 0x7E)));
    }
}

inline QString pastedText(const auto &pick, int maxLength)
{
    const int longest = pick(0, 15) == 0 ? maxLength : std::min(maxLength, 40);
    const int length = pick(0, 7) == 0 ? longest : pick(0, longest);
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        if (text.size() + 1 < length && pick(0, 30) == 0)
            text += QStringLiteral("\U0001F600");  // a surrogate pair
        else
            text += pastedCharacter(pick);
    }
    return text;
}

inline QString digits(const auto &pick, int maxLength)
{
    if (pick(0, 9) == 0)  // pasted into a digits-only edit: the window warns only
        return pastedText(pick, maxLength);
    QString text;
    for (int n = pick(0, maxLength); n > 0; --n)
        text += QChar(char16_t(u'0' + pick(0, 9)));
    return text;
}

inline QString octet(const auto &pick)
{
    return pick(0, 9) == 0 ? QString() : QString::number(pick(0, 255)).rightJustified(pick(1, 3), u'0').right(3);
}

inline void fillAtRandom(const auto &pick, const FieldRules &field, WizardChoices &c)
{
    if (field.tick)
        c.*field.tick = pick(0, 1) == 1;
    if (field.index) {
        const OptionList items = field.index == &WizardChoices::authMode ? authModeItemsFor(c.rfid) : field.items;
        c.*field.index = pick(-1, int(items.size()) - 1);
        // Clearing a list's box clears its choice.
        if (field.tick && !(c.*field.tick))
            c.*field.index = -1;
    }
    if (field.text)
        c.*field.text = field.kind == FieldKind::Digits ? digits(pick, field.maxLength)
                                                        : pastedText(pick, field.maxLength);
    if (field.address) {
        for (QString &part : c.*field.address)
            part = octet(pick);
    }
}

// A choice set the window could save, or nullopt now and then, when filling
// in what the checks ask for does not lead to one.
inline std::optional<WizardChoices> choices(const auto &pick)
{
    WizardChoices c;
    for (const FieldRules &field : kFields)
        fillAtRandom(pick, field, c);
    c.resetToDefault = pick(0, 15) == 0;
    for (int tries = 0; tries < 40; ++tries) {
        const std::vector<Refusal> refusals = routeRefusals(c);
        if (refusals.empty())
            return c;
        if (!refusals.front().field)
            return std::nullopt;
        // As a user answers what the message asks: sometimes with a
        // random answer, else with one that passes.
        if (pick(0, 2) == 0)
            fillAtRandom(pick, kFields[*refusals.front().field], c);
        else
            fillPlaceholder(*refusals.front().field, c);
    }
    return std::nullopt;
}

} // namespace reachable
