/*
 * Turns the text of an answers file into one slot per field, and later finds the given answers
 * that left no trace in the composed file. Reading does not stop at a bad line: the problem is
 * recorded or counted and the next line is read, so one run can report several. The second half
 * needs settled choices and the file composed from them. It changes one field at a time and
 * composes again, so no table of which field depends on which has to be kept.
 */
#include "cli/answers_file.h"

#include "cli/console.h"
#include "core/config_file.h"
#include "core/spelling.h"

namespace cli {

Answers readAnswers(const QString &text, std::vector<Problem> &problems, qsizetype &unlisted)
{
    // Past the first kMostListed problems the others are only counted: their
    // messages, and the closest names for unknown ones, are not worked out.
    auto refuse = [&](int line, auto message) {
        if (problems.size() < std::size_t(kMostListed))
            problems.push_back({line, message()});
        else
            ++unlisted;
    };
    Answers answers;
    int number = 0;
    for (QStringView line : qTokenize(text, u'\n')) {
        // Counted before anything is skipped, so blank and comment lines keep the numbers an
        // editor shows. Numbers start at 1, which leaves 0 to mean a slot without an answer.
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // The first "=" splits the line, so a value may hold more of them: "Name = a=b" leaves "
        // a=b" for the value. The untrimmed line is used, because valueOf() decides about the
        // blanks.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            refuse(number, [&] {
                return QStringLiteral("\"%1\" is not an answer; write Name = value").arg(shownValue(trimmed));
            });
            continue;
        }
        const QString name = line.left(equals).trimmed().toString();
        const std::optional<FieldId> field = fieldNamed(name);
        if (!field) {
            refuse(number, [&] {
                QString problem = QStringLiteral("no answer is named \"%1\"").arg(shownValue(name));
                const QString hint = closestFieldNames(name);
                if (!hint.isEmpty())
                    problem += QStringLiteral("; ") + hint;
                return problem;
            });
            continue;
        }
        Answer &answer = answers[*field];
        // A repeated name does not replace the first answer, even when that one has an empty
        // value.
        if (answer.line > 0) {
            refuse(number, [&] {
                return QStringLiteral("\"%1\" is answered twice; the first answer is on line %2")
                    .arg(shownValue(name))
                    .arg(answer.line);
            });
            continue;
        }
        answer.writtenName = name;
        answer.line = number;
        answer.value = valueOf(line.sliced(equals + 1).toString(), &answer.given);
    }
    return answers;
}

namespace {
// The same choices with this field's value changed.
WizardChoices withOtherValue(FieldId id, WizardChoices choices)
{
    const FieldRules &field = kFields[id];
    switch (field.kind) {
    case FieldKind::Tick:
        choices.*field.tick = !(choices.*field.tick);
        break;
    case FieldKind::TickedChoice:
    case FieldKind::Choice: {
        const auto count = int(offeredItems(field, choices).size());
        if (field.tick && !(choices.*field.tick)) {
            choices.*field.tick = true;
            choices.*field.index = 0;
        } else {
            // Wraps round to stay in the list: of three items, index 2 goes to 0.
            choices.*field.index = (choices.*field.index + 1) % count;
        }
        break;
    }
    case FieldKind::Text:
        // Appending gives a different text even when the field is empty.
        choices.*field.text += u'x';
        break;
    case FieldKind::Digits:
        choices.*field.text += u'1';
        break;
    case FieldKind::Address:
        (choices.*field.address)[3] += u'1';
        break;
    }
    return choices;
}
} // namespace

std::vector<Problem> answersWithoutEffect(const Answers &answers, const WizardChoices &choices,
                                          const QByteArray &file)
{
    std::vector<Problem> notes;
    if (choices.resetToDefault) {
        const Answer &reset = answers[FieldResetToDefault];
        // The reset answer is told apart by its address, so the lambda must take each slot by
        // reference; a copy would not match.
        const bool others = std::any_of(answers.cbegin(), answers.cend(), [&](const Answer &a) {
            return a.given && &a != &reset;
        });
        if (others)
            notes.push_back({reset.line, QStringLiteral("with \"%1 = Yes\" the file holds \"Reset To "
                                                        "Factory:1\" alone; the other answers have no effect")
                                             .arg(reset.writtenName)});
        return notes;
    }
    for (int i = 0; i < FieldCount; ++i) {
        const Answer &answer = answers[std::size_t(i)];
        // The same bytes after a change mean the field did not reach the file. Composing runs only
        // for given answers, and the notes come in field order.
        if (answer.given && composeConfigFile(withOtherValue(FieldId(i), choices)) == file)
            notes.push_back({answer.line, QStringLiteral("\"%1\" has no effect with these answers: the "
                                                         "file holds nothing of it")
                                              .arg(answerText(FieldId(i), answers))});
    }
    return notes;
}

} // namespace cli
