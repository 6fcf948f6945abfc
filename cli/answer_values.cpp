/*
 * Writes a WizardChoices snapshot as the text of an answers file, the reverse of takeAnswers.
 * answersText walks the fields in FieldId order, drops those that differsFromStart finds equal to
 * a default-constructed WizardChoices, and writes a hint and a "Name = value" line for each of the
 * rest. writtenValue has to produce forms that setWrittenValue and takeAnswer read back to the
 * same choice, so a change to either side needs the matching change in the other.
 */
#include "cli/answer_values.h"

#include "core/choices.h"
#include "core/config_file.h"
#include "core/value_rules.h"

namespace cli {

namespace {

const WizardChoices &untouchedWindow()
{
    static const WizardChoices start;
    return start;
}

// An index of -1, meaning no choice, or one past the list gives an empty string instead of reading
// outside the items.
QString itemText(OptionList items, int index)
{
    return index >= 0 && index < int(items.size()) ? QLatin1String(items[std::size_t(index)]) : QString();
}

// Text that reading takes exactly as it stands, quoted where it would not:
// only a quoted value carries a control character pasted into a field.
QString asWritten(const QString &text)
{
    const bool quotedByItself = text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
    const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isControlCharacter(c.unicode()); });
    // Each case would change when read back bare: an empty value would count as not given, outer
    // blanks would be trimmed, and a text with its own outer quotes would lose them. Reading
    // strips one pair only, so "a" written as ""a"" comes back as "a" with its quotes.
    if (text.isEmpty() || text.trimmed() != text || quotedByItself || control)
        return u'"' + text + u'"';
    return text;
}

// "A, B or C"
QString alternatives(OptionList items)
{
    QStringList texts = optionTexts(items);
    // With no item or one there is nothing to join with "or", and takeLast needs a list that is
    // not empty.
    if (texts.size() < 2)
        return texts.join(QString());
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace

bool differsFromStart(FieldId id, const WizardChoices &choices)
{
    return !sameAnswer(kFields[id], choices, untouchedWindow());
}

QString writtenValue(FieldId id, const WizardChoices &choices)
{
    const FieldRules &field = kFields[id];
    const auto yes = [] { return QString(QLatin1String(Yes_No_Items[0])); };
    const auto no = [] { return QString(QLatin1String(Yes_No_Items[1])); };
    switch (field.kind) {
    case FieldKind::Tick:
        return choices.*field.tick ? yes() : no();
    case FieldKind::TickedChoice:
        // The box is looked at before the index: clear writes No, ticked with index -1 writes Yes,
        // and otherwise the item's text implies the tick.
        if (!(choices.*field.tick))
            return no();
        if (choices.*field.index < 0)
            return yes();
        // The index counts within the offered items, as takeChoice stored it; looking it up in
        // field.items could name another item.
        return itemText(offeredItems(field, choices), choices.*field.index);
    case FieldKind::Choice:
        return itemText(offeredItems(field, choices), choices.*field.index);
    case FieldKind::Text:
    case FieldKind::Digits:
        return asWritten(choices.*field.text);
    case FieldKind::Address: {
        const Octets &octets = choices.*field.address;
        // Four empty octets would join to three bare dots, so they are written as an empty quoted
        // value. A partly filled address keeps its dots: "10", "", "", "5" becomes "10...5", which
        // still splits into four octets.
        if (std::all_of(octets.cbegin(), octets.cend(), [](const QString &o) { return o.isEmpty(); }))
            return asWritten(QString());
        return QStringList(octets.cbegin(), octets.cend()).join(u'.');
    }
    }
    return {};
}

QString valueHint(FieldId id)
{
    const FieldRules &field = kFields[id];
    switch (field.kind) {
    case FieldKind::Tick:
        return QStringLiteral("Yes or No.");
    // Lists the field's full items, since the hint knows just the field and not the choices that
    // narrow the offer.
    case FieldKind::TickedChoice:
        return QStringLiteral("%1 (ticks the box and picks it); Yes ticks the box alone, No clears it.")
            .arg(alternatives(field.items));
    case FieldKind::Choice:
        return alternatives(field.items) + u'.';
    case FieldKind::Text:
        return field.maxLength > 0 ? QStringLiteral("Text, at most %1 characters.").arg(field.maxLength)
                                   : QStringLiteral("Text.");
    case FieldKind::Digits:
        if (field.maxValue > 0)
            return QStringLiteral("Digits, up to %1.").arg(field.maxValue);
        return QStringLiteral("Digits.");
    case FieldKind::Address:
        return QStringLiteral("Four numbers with dots between them, like 192.168.10.20.");
    }
    return {};
}

QString answersText(const WizardChoices &choices, const QString &source)
{
    QString text = source.isEmpty()
        ? QStringLiteral("# The answers that give back a charger's configuration file:\n"
                         "#   oskel-wizard --answers THIS-FILE --output %1\n")
              .arg(QLatin1String(kConfigFileName))
        : QStringLiteral("# The answers that give back %1:\n"
                         "#   oskel-wizard --answers THIS-FILE --output %1\n")
              .arg(source);
    text += QStringLiteral(
        "#\n"
        "# One answer per line, \"Name = value\", named by the words the wizard's window\n"
        "# shows. Only the answers that differ from the untouched window are here; an\n"
        "# answer left out keeps what the untouched window holds. A value in double\n"
        "# quotes is taken exactly as it stands between them (\"\" is an empty field).\n");
    const char *page = nullptr;
    for (int i = 0; i < FieldCount; ++i) {
        const FieldId id = FieldId(i);
        if (!differsFromStart(id, choices))
            continue;
        // Compares pointers, not text, so pageName must return the same pointer for a page each
        // time. The heading is written at the page's first differing answer, so a page without one
        // gets no heading.
        if (pageName(kFields[i].page) != page) {
            page = pageName(kFields[i].page);
            text += QStringLiteral("\n# ---- %1 page ----\n").arg(QLatin1String(page));
        }
        // One arg call fills all three places at once. Chained calls would search the inserted
        // text again, and a value containing "%3" would be altered.
        text += QStringLiteral("# %1\n%2 = %3\n")
                    .arg(valueHint(id), QLatin1String(kFields[i].name), writtenValue(id, choices));
    }
    return text;
}

} // namespace cli
