/*
 * Turns answers written as text into a WizardChoices snapshot and words what cannot be taken.
 * fieldNamed resolves a written name, setWrittenValue fills an Answer from the written value, and
 * takeAnswers walks the fields in FieldId order, handing each given answer to the check for its
 * field's kind. A failed check returns a text and leaves that field's choice as it was; an empty
 * text means the answer was taken. Later answers are judged against the choices that earlier ones
 * set, so the order of FieldId matters.
 */
#include "cli/answer_fields.h"

#include "core/spelling.h"
#include "core/value_rules.h"
#include "platform/convert.h"

#include <QHash>

namespace cli {

namespace {

// Maps the loose form of every name and alias to its field, built on first use. A lookup must pass
// its word through looseForm as well, or it will miss. insert replaces an equal key, so if two
// fields shared a loose form the later one would win.
const QHash<QString, FieldId> &namesByLooseForm()
{
    static const QHash<QString, FieldId> names = [] {
        QHash<QString, FieldId> byName;
        for (int i = 0; i < FieldCount; ++i) {
            byName.insert(looseForm(QLatin1String(kFields[i].name)), FieldId(i));
            for (const char *alias : kFields[i].aliases) {
                if (alias)
                    byName.insert(looseForm(QLatin1String(alias)), FieldId(i));
            }
        }
        return byName;
    }();
    return names;
}

QString itemsText(OptionList items, bool withTick)
{
    QStringList texts = optionTexts(items);
    if (withTick)
        texts << optionTexts(Yes_No_Items);
    return quotedList(texts);
}

// The item a value names, compared loosely; -1 when none. No two items of
// a list are alike when compared loosely, so one named exactly, as written
// back from a file, is the one.
int itemNamed(OptionList items, const QString &value)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (value == QLatin1StringView(items[i]))
            return int(i);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (looselyEqual(value, QLatin1StringView(items[i])))
            return int(i);
    }
    return -1;
}

// The hint draws on the same words as the list in the message, Yes and No included for a ticked
// choice. When nothing is close enough, the message ends after the list.
QString notAChoice(const FieldRules &field, OptionList items, const QString &value)
{
    const bool withTick = field.kind == FieldKind::TickedChoice;
    QStringList candidates = optionTexts(items);
    if (withTick)
        candidates << optionTexts(Yes_No_Items);
    QString text = QStringLiteral("not one of %1").arg(itemsText(items, withTick));
    const QString hint = didYouMean(value, candidates);
    if (!hint.isEmpty())
        text += QStringLiteral("; ") + hint;
    return text;
}

// An empty octet and one above 255 are left to the page's own check, which
// says so in the window's words.
QString addressProblem(const FieldRules &field, const QString &value, Octets &octets)
{
    const ValueVerdict verdict = judgeValue(field, value);
    // Called just for the two faults that concern a single octet, where verdict.at is its
    // position. For "10.x.0.5" with position 1, the split gives "x".
    const auto octet = [&] { return shownValue(QStringView(value).split(u'.')[verdict.at]); };
    switch (verdict.fault) {
    case ValueFault::NotFourOctets:
        return QStringLiteral("not an address: four numbers with dots between them, like 192.168.10.20");
    case ValueFault::OctetNotDigits:
        return QStringLiteral("octet \"%1\" is not a number (the address fields admit the digits 0 to 9 only)")
            .arg(octet());
    case ValueFault::OctetTooLong:
        return QStringLiteral("octet \"%1\" has more than the %2 digits an address field holds")
            .arg(octet())
            .arg(field.maxLength);
    default:
        break;
    }
    // Four octets, as judged: three dots.
    qsizetype start = 0;
    // The last octet has no dot after it and runs to the end of the value. "10.0..5" gives "10"
    // (start 0), "0" (start 3), "" (start 5) and "5" (start 6), so an empty octet keeps its place.
    for (QString &octet : octets) {
        const qsizetype dot = value.indexOf(u'.', start);
        const qsizetype end = dot < 0 ? value.size() : dot;
        octet = value.sliced(start, end - start);
        start = end + 1;
    }
    return {};
}

QString digitsProblem(const FieldRules &field, const QString &value)
{
    switch (judgeValue(field, value).fault) {
    case ValueFault::TooLong:
        return QStringLiteral("more than the %1 digits the field holds").arg(field.maxLength);
    case ValueFault::NotDigits:
        return QStringLiteral("not a number (the field admits the digits 0 to 9 only)");
    case ValueFault::AboveMost:
        return guardWarning(field);
    default:
        return {};
    }
}

// Takes a list's answer: an item offered with the answers taken so far, or
// for a list beside a check box Yes or No for the box alone.
QString takeChoice(const FieldRules &field, const QString &value, WizardChoices &choices)
{
    // The index stored below counts within the items offered under the current choices, not within
    // field.items. The answer that decides the offer must therefore be in choices before this
    // call.
    const OptionList items = offeredItems(field, choices);
    if (value.isEmpty()) {  // "": no choice, box clear
        // A list without a check box has a null tick member pointer, which must not be applied to
        // choices.
        if (field.tick)
            choices.*field.tick = false;
        choices.*field.index = -1;
        return {};
    }
    const int item = itemNamed(items, value);
    if (item >= 0) {
        if (field.tick)
            choices.*field.tick = true;
        choices.*field.index = item;
        return {};
    }
    // Tried after the items, so an item that itself read Yes or No would be picked instead of
    // setting the box alone.
    if (field.kind == FieldKind::TickedChoice) {
        const int yesNo = itemNamed(Yes_No_Items, value);
        if (yesNo >= 0) {  // Yes: ticked with nothing chosen; No: clear
            choices.*field.tick = yesNo == 0;
            choices.*field.index = -1;
            return {};
        }
    }
    // The value is an item of the full list that the deciding field's present choice keeps out of
    // the offer. The message names that choice, so the user learns which other answer to change.
    // An index of -1 or past the decider's list has no item to name and is told as not answered.
    if (field.offered && itemNamed(field.items, value) >= 0) {
        const FieldRules &decider = kFields[field.offeredBy];
        const QString name = QLatin1String(decider.name);
        const int chosen = choices.*decider.index;
        const QString when = chosen >= 0 && chosen < int(decider.items.size())
            ? QStringLiteral("with \"%1 = %2\"").arg(name, QLatin1String(decider.items[std::size_t(chosen)]))
            : QStringLiteral("while \"%1\" is not answered").arg(name);
        return QStringLiteral("not in the list the window shows %1: %2").arg(when, itemsText(items, true));
    }
    return notAChoice(field, items, value);
}

// Takes one answer; returns what is wrong with it, or an empty string.
QString takeAnswer(const FieldRules &field, const Answer &answer, WizardChoices &choices)
{
    const QString &value = answer.value;
    switch (field.kind) {
    case FieldKind::Tick: {
        // An empty value, as "" gives, counts as No: position 1 in Yes_No_Items, where 0 is Yes.
        const int yesNo = value.isEmpty() ? 1 : itemNamed(Yes_No_Items, value);
        if (yesNo < 0)
            return notAChoice(field, Yes_No_Items, value);
        choices.*field.tick = yesNo == 0;
        return {};
    }
    case FieldKind::TickedChoice:
    case FieldKind::Choice:
        return takeChoice(field, value, choices);
    case FieldKind::Text: {
        const QString problem = textProblem(field, value, answer.quoted);
        if (!problem.isEmpty())
            return problem;
        choices.*field.text = value;
        return {};
    }
    case FieldKind::Digits: {
        // An empty value skips the digit check and empties the field.
        const QString problem = value.isEmpty() ? QString() : digitsProblem(field, value);
        if (!problem.isEmpty())
            return problem;
        choices.*field.text = value;
        return {};
    }
    case FieldKind::Address: {
        // Filled aside and assigned after the check, so a bad address leaves the old one whole. An
        // empty value skips the check and stores four empty octets, which clears the address.
        Octets octets;
        const QString problem = value.isEmpty() ? QString() : addressProblem(field, value, octets);
        if (!problem.isEmpty())
            return problem;
        choices.*field.address = octets;
        return {};
    }
    }
    return {};
}

} // namespace

std::optional<FieldId> fieldNamed(const QString &name)
{
    const auto found = namesByLooseForm().constFind(looseForm(name));
    if (found == namesByLooseForm().cend())
        return std::nullopt;
    return *found;
}

// The reference points into a static array and stays valid for the rest of the run. The index is
// not checked, so field must be below FieldCount.
const QString &fieldName(FieldId field)
{
    static const std::array<QString, FieldCount> names = [] {
        std::array<QString, FieldCount> byField;
        for (std::size_t i = 0; i < byField.size(); ++i)
            byField[i] = QLatin1String(kFields[i].name);
        return byField;
    }();
    return names[std::size_t(field)];
}

QStringList fieldNames()
{
    QStringList names;
    for (int i = 0; i < FieldCount; ++i)
        names << fieldName(FieldId(i));
    return names;
}

QString closestFieldNames(const QString &word)
{
    // Aliases count as spellings of their field, whose own name is offered.
    QStringList spellings;
    // Runs parallel to spellings: entry n is the field that spelling n belongs to, so both lists
    // must grow together.
    QList<FieldId> fieldOfSpelling;
    for (int i = 0; i < FieldCount; ++i) {
        spellings << QLatin1String(kFields[i].name);
        fieldOfSpelling << FieldId(i);
        for (const char *alias : kFields[i].aliases) {
            if (alias) {
                spellings << QLatin1String(alias);
                fieldOfSpelling << FieldId(i);
            }
        }
    }
    QStringList names;
    // Six spellings are asked for although three names at most are shown, because several may be
    // aliases of one field and fold into one name. indexOf needs each returned spelling to be one
    // of the list's own strings.
    for (const QString &close : closestSpellings(word, spellings, 6)) {
        const QString name = QLatin1String(kFields[fieldOfSpelling[spellings.indexOf(close)]].name);
        if (!names.contains(name) && names.size() < 3)
            names << name;
    }
    return names.isEmpty() ? QString() : QStringLiteral("did you mean %1?").arg(quotedList(names));
}

// Blanks go first, so quotes are recognised with spaces around them. Written as " a " with its
// quotes, the value keeps both inner blanks; a lone quote mark is too short to be a pair and
// stands for itself. An empty pair of quotes is given with an empty value, which is how an answer
// can clear a field.
void setWrittenValue(Answer &answer, const QString &written)
{
    const QString value = written.trimmed();
    answer.quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
    answer.given = answer.quoted || !value.isEmpty();
    answer.value = answer.quoted ? value.mid(1, value.size() - 2) : value;
}

// Length is judged first, so a text that is both too long and holds a bad character is reported
// for its length alone. The size counts UTF-16 units, so a character outside the basic plane
// counts as two.
QString textProblem(const FieldRules &field, const QString &text, bool asPasted)
{
    if (judgeValue(field, text).fault == ValueFault::TooLong)
        return QStringLiteral("%1 characters; the field holds at most %2")
            .arg(text.size())
            .arg(field.maxLength);
    return characterProblem(judgeCharacters(text, asPasted));
}

// Goes on after a problem, so one call reports the problems of all given answers. A refused answer
// leaves its field as choices had it, and fields that depend on it are then judged against that
// older value.
std::vector<Problem> takeAnswers(const Answers &answers, WizardChoices &choices)
{
    std::vector<Problem> problems;
    for (int i = 0; i < FieldCount; ++i) {
        const Answer &answer = answers[std::size_t(i)];
        if (!answer.given)
            continue;
        const QString problem = takeAnswer(kFields[i], answer, choices);
        if (!problem.isEmpty())
            problems.push_back({answer.line, problem, FieldId(i)});
    }
    return problems;
}

QString answerText(FieldId field, const Answers &answers)
{
    const Answer &answer = answers[field];
    if (!answer.given)
        return QStringLiteral("\"%1\" is not answered").arg(QLatin1String(kFields[field].name));
    // An empty value is shown as a pair of quotes, so that a field cleared on purpose does not
    // look like a missing value.
    return QStringLiteral("%1 = %2").arg(shownValue(answer.writtenName), answer.value.isEmpty()
                                                             ? QStringLiteral("\"\"")
                                                             : shownValue(answer.value));
}

} // namespace cli
