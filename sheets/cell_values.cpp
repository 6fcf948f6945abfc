/*
 * Judges whether a cell's value can still be what was typed, and words the refusal if not. One
 * path looks at the text alone, for a long number left in E notation; the other looks at the
 * cell's type and may rewrite the value. In both, an empty result means that the value is
 * accepted.
 */
#include "sheets/cell_values.h"

#include "core/spelling.h"
#include "sheets/spreadsheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cli {

bool looksCutShort(const QString &value, FieldKind kind)
{
    // Compiled once and kept for later calls. It matches 1.23E+17 but neither 12E+5, with two
    // digits before the E, nor 1E5, with no sign in the exponent.
    static const QRegularExpression eNotation(QStringLiteral("^[+-]?[0-9]([.,][0-9]+)?[Ee][+-][0-9]+$"));
    // Without an E, the common case, the pattern need not run.
    return kind == FieldKind::Text && value.contains(u'E', Qt::CaseInsensitive) && eNotation.match(value).hasMatch();
}

QString numberDamage(const QString &value, FieldKind kind, bool fromCsv)
{
    if (!looksCutShort(value, kind))
        return {};
    const QString damage = QStringLiteral("a number in E notation, as a spreadsheet shows a long number it took "
                                          "the text for: its digits are lost; %1")
                               .arg(QLatin1String(kRetypeAsText));
    // A spreadsheet opening CSV takes such texts for numbers again; a workbook keeps the Text format.
    return fromCsv ? damage + QStringLiteral(", and keep the sheet as .xlsx or .ods "
                                             "(oskel-wizard --to-fleet DEPOT --output depot.xlsx)")
                   : damage;
}

} // namespace cli

namespace cli {

namespace {

// An answer that is a number: typed into a spreadsheet, it is a number cell.
bool numberAnswer(const FieldRules &field)
{
    // Digits fields have no need of a list; for the two choice kinds the items decide.
    if (field.kind == FieldKind::Digits)
        return true;
    if (field.kind != FieldKind::Choice && field.kind != FieldKind::TickedChoice)
        return false;
    // One item made of digits alone is enough, so a list of 12, 16 and No limit counts as numbers.
    // The empty item is ruled out first, because all_of is true for an empty range.
    return std::ranges::any_of(field.items, [](const char *item) {
        return *item != 0 && std::all_of(item, item + std::strlen(item), [](char c) { return c >= '0' && c <= '9'; });
    });
}

// A spreadsheet keeps 15 significant digits of a number; a whole number of
// more may have lost some.
constexpr double kMostExactWholeNumber = 1e15;

} // namespace

QString cellPlace(const QString &sheet, qsizetype column, int row)
{
    return QStringLiteral("sheet \"%1\" cell %2%3").arg(shownValue(sheet), columnLetters(column)).arg(row);
}

// The value is changed only when a number cell is accepted; on each refusal it stays as the cell
// stored it.
QString cellTypeProblem(CellType type, const FieldRules *field, QString &value)
{
    const QString retype = QLatin1String(kRetypeAsText);
    switch (type) {
    case CellType::Text:
        return {};
    case CellType::Number:
        if (field && numberAnswer(*field)) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            // The size is checked before the cast, since a double beyond the range of qint64 must
            // not be converted. A NaN fails the comparison with its own trunc.
            if (ok && std::trunc(number) == number && std::fabs(number) < kMostExactWholeNumber) {
                // Writes the plain digits, so that a stored 16.0 or 1.6E1 becomes 16, the spelling
                // a list item has.
                value = QString::number(qint64(number));
                return {};
            }
            return QStringLiteral("a number cell that holds no whole number of at most 15 digits; type the "
                                  "number again");
        }
        return QStringLiteral("a number cell: the spreadsheet may have changed what was typed, e.g. 0042 → 42; %1")
            .arg(retype);
    case CellType::Percentage:
        return QStringLiteral("a percentage cell: the spreadsheet holds 50 % as 0.5; %1").arg(retype);
    case CellType::Date:
        return QStringLiteral("a date cell: the spreadsheet holds a date as a count of days, e.g. 2024-01-05 as "
                              "45296; %1").arg(retype);
    case CellType::Time:
        return QStringLiteral("a time cell: the spreadsheet holds a time as a part of a day, e.g. 12:30 as "
                              "0.520833; %1").arg(retype);
    case CellType::Boolean:
        return QStringLiteral("a boolean cell: the spreadsheet took what was typed for TRUE or FALSE; %1").arg(retype);
    case CellType::Error:
        return QStringLiteral("an error cell: the spreadsheet shows an error where the answer should be; type "
                              "the answer itself");
    case CellType::Formula:
        return QStringLiteral("a formula cell: a charger's file takes what is typed, not what a formula makes of "
                              "it; type the value itself, in a column formatted as Text");
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

} // namespace cli
