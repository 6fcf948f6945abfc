// The answers reference (docs/answers.md) against the field table: every
// field is there under its name and other accepted names, with its list or
// its limit, and every name the reference gives is a field's.
#include "core/fields.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

namespace {

// One row of the reference. names and aliases run in parallel and must stay equally long: a first
// cell of `A` (`B`, `C`), `D` gives names {A, D} and aliases {{B, C}, {}}.
struct DocRow {
    QStringList names;          // the names the first cell gives, in order
    QList<QStringList> aliases; // for each name, the names in parentheses after it
    QString value;              // the second cell
    int line = 0;
};

// The table of names: the rows after its header, up to the first line that is no row.
QList<DocRow> readNameTable(QString *error)
{
    // WIZARD_ANSWERS_DOC has to be a string literal set by the build, since QStringLiteral takes
    // nothing else.
    QFile file(QStringLiteral(WIZARD_ANSWERS_DOC));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QList<DocRow> rows;
    int i = 0;
    while (i < lines.size() && !lines[i].startsWith(QLatin1String("| Name (other accepted names) |")))
        ++i;
    if (i == lines.size()) {
        *error = QStringLiteral("no table of names");
        return {};
    }
    // Matches an opening or closing parenthesis, or a word in backquotes, whose text is capture 1.
    // Commas and other text between them are passed over.
    static const QRegularExpression token(QStringLiteral("\\(|\\)|`([^`]+)`"));
    // Starts two lines on, past the header and the rule of dashes below it.
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const QStringList cells = lines[i].split(u'|');
        // The bars at both ends yield empty pieces: "| a | b |" splits into "", " a ", " b " and
        // "". A bar inside a cell would make a fifth piece and refuse the whole table.
        if (cells.size() != 4) {
            *error = QStringLiteral("line %1 is not a row of two cells").arg(i + 1);
            return {};
        }
        DocRow row;
        row.value = cells[2].trimmed();
        row.line = i + 1;
        bool inParentheses = false;
        for (auto it = token.globalMatch(cells[1]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0) == u'(') {
                inParentheses = true;
            } else if (m.captured(0) == u')') {
                inParentheses = false;
            } else if (inParentheses && !row.names.isEmpty()) {
                // Belongs to the latest name, so a name must come before its parentheses; a word
                // in parentheses with no name before it is taken as a name.
                row.aliases.last() << m.captured(1);
            } else {
                row.names << m.captured(1);
                row.aliases << QStringList{};
            }
        }
        rows << row;
    }
    return rows;
}

QStringList quoted(const QString &text)
{
    static const QRegularExpression token(QStringLiteral("`([^`]+)`"));
    QStringList found;
    for (auto it = token.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Writes a limit as the reference does, 1000 as "1,000". The locale is fixed so that the result
// does not depend on the machine's settings.
QString grouped(int number)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

} // namespace

// Checks the reference in both directions against kFields: each field must have its row, and each
// name in a row must belong to a field. Both tests read rows_, filled once before them; if that
// fails, Qt Test runs neither.
class AnswersDocTest : public QObject {
    Q_OBJECT

    QList<DocRow> rows_;

private slots:
    void initTestCase()
    {
        QString error;
        rows_ = readNameTable(&error);
        QVERIFY2(!rows_.isEmpty(), qPrintable(error));
    }

    void everyFieldIsDescribedAsTheTableHasIt_data()
    {
        QTest::addColumn<int>("field");
        // One data row per field, tagged with its name, so a mismatch in one field does not hide
        // those in the others.
        for (int f = 0; f < FieldCount; ++f)
            QTest::newRow(kFields[f].name) << f;
    }

    void everyFieldIsDescribedAsTheTableHasIt()
    {
        QFETCH(int, field);
        const FieldRules &rules = kFields[field];
        const QString name = QString::fromUtf8(rules.name);
        const DocRow *row = nullptr;
        qsizetype at = -1;
        // The search goes on after a match, so that a field named in two rows is caught. at is the
        // name's place within its row and picks the matching entry of aliases.
        for (const DocRow &candidate : std::as_const(rows_)) {
            if (const qsizetype i = candidate.names.indexOf(name); i >= 0) {
                QVERIFY2(!row, qPrintable(QStringLiteral("named on lines %1 and %2").arg(row ? row->line : 0).arg(candidate.line)));
                row = &candidate;
                at = i;
            }
        }
        QVERIFY2(row, "no row names it");

        QStringList aliases;
        // Unused places in the alias array are null and are skipped. The comparison that follows
        // also fixes the order of the aliases.
        for (const char *alias : rules.aliases)
            if (alias)
                aliases << QString::fromUtf8(alias);
        QCOMPARE(row->aliases[at], aliases);

        const QString &value = row->value;
        // Looks for the words anywhere in the value cell, so a row may say more than is asked. The
        // backquotes in the words keep `No` from matching inside a longer item.
        const auto says = [&](const QString &words) {
            QVERIFY2(value.contains(words),
                     qPrintable(QStringLiteral("line %1 does not say \"%2\": %3").arg(row->line).arg(words, value)));
        };
        switch (rules.kind) {
        case FieldKind::Tick:
            says(QStringLiteral("`Yes`"));
            says(QStringLiteral("`No`"));
            break;
        case FieldKind::TickedChoice:
        case FieldKind::Choice: {
            QCOMPARE(row->names.size(), 1); // a list has a row of its own
            QStringList items;
            for (const char *item : rules.items) {
                items << QString::fromUtf8(item);
                says(QLatin1Char('`') + items.last() + QLatin1Char('`'));
            }
            if (rules.kind == FieldKind::TickedChoice) {
                says(QStringLiteral("`Yes`"));
                says(QStringLiteral("`No`"));
                // The tick's own two words join the items, or the check below would refuse them as
                // values that are not in the list.
                items << QStringLiteral("Yes") << QStringLiteral("No");
            }
            // Nothing that is not an item is offered as a value.
            for (const QString &word : quoted(value))
                QVERIFY2(items.contains(word), qPrintable(QStringLiteral("`%1` is not an item").arg(word)));
            break;
        }
        case FieldKind::Text:
            // The limit is grouped: a maxLength of 1000 asks for "text, at most 1,000 characters".
            says(QStringLiteral("text, at most %1 characters").arg(grouped(rules.maxLength)));
            break;
        case FieldKind::Digits:
            says(QStringLiteral("digits"));
            says(QStringLiteral("at most %1").arg(grouped(rules.maxLength)));
            // A maxValue of zero or less means there is no upper bound, and then the row must not
            // mention one. Unlike the length, the bound is written without grouping.
            if (rules.maxValue > 0)
                says(QStringLiteral("up to %1").arg(rules.maxValue));
            else
                QVERIFY2(!value.contains(QLatin1String("up to")), qPrintable(value));
            break;
        case FieldKind::Address:
            QCOMPARE(value, QStringLiteral("address"));
            break;
        }
    }

    // A name the reference gives that the wizard does not know would be
    // refused in an answers file or a sheet.
    void everyNameIsAField()
    {
        // Names and aliases go into one list, because either may stand in the reference.
        QStringList known;
        for (const FieldRules &rules : kFields) {
            known << QString::fromUtf8(rules.name);
            for (const char *alias : rules.aliases)
                if (alias)
                    known << QString::fromUtf8(alias);
        }
        QStringList given;
        for (const DocRow &row : std::as_const(rows_)) {
            QVERIFY2(!row.names.isEmpty(), qPrintable(QStringLiteral("line %1 names no answer").arg(row.line)));
            given << row.names;
            for (const QStringList &aliases : row.aliases)
                given << aliases;
        }
        for (const QString &name : std::as_const(given)) {
            QVERIFY2(known.contains(name), qPrintable(QStringLiteral("`%1` is no answer's name").arg(name)));
            // Counts over names and aliases together, so a name may not reappear as an alias in
            // another row either.
            QCOMPARE(given.count(name), 1);
        }
    }
};

// The test class is declared in this source file, so the moc output has to be included below for
// its slots to be found.
QTEST_MAIN(AnswersDocTest)
#include "tst_answers_doc.moc"
