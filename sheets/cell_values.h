// What a sheet's cell holds besides its text, and what a spreadsheet may
// have made of a value typed into it.
#pragma once

#include "core/fields.h"

#include <QString>

namespace cli {

// What a workbook's cell is besides its text: evidence of what the
// spreadsheet made of what was typed into it. A CSV file's fields are text.
enum class CellType : unsigned char {
    Text,
    Number,      // its field holds the number as stored, not as shown
    Percentage,  // stored as a fraction: 50 % is 0.5
    Date,
    Time,
    Boolean,
    Error,
    Formula,     // whatever its result; its field holds the result as stored, if any
};

// A cell that is not text, by its column; such a cell may be empty.
struct TypedCell {
    int column = 0;
    CellType type = CellType::Text;
};

// The remedy for a value that a spreadsheet may have changed as it was typed,
// said alike wherever the sheet shows such a value.
inline constexpr char kRetypeAsText[] = "format the column as Text and type it again";

// What a spreadsheet leaves of a text it took for a long number: the number
// shown in E notation ("1.23456789012346E+017", or Gnumeric's
// "1.23456789012345678903e+25"), its digits lost. Says so, with the remedy,
// when the value of a text field (or a charger's name) looks like that,
// else empty; other fields have rules of their own that refuse it. Only the
// form a spreadsheet writes is taken for it: one digit before the point and
// a signed exponent, so that a hex key such as "1234567e89" is no number.
// `fromCsv`: the sheet was read from CSV, which the spreadsheet rewrites
// each time it opens it, not from an .xlsx or .ods file.
QString numberDamage(const QString &value, FieldKind kind, bool fromCsv);
// Whether numberDamage() would refuse the value.
bool looksCutShort(const QString &value, FieldKind kind);

// A workbook's cell as the spreadsheet names it: sheet "Chargers" cell F3.
QString cellPlace(const QString &sheet, qsizetype column, int row);

// Why a cell of type `type` cannot give the answer of `field` (nullptr: the
// charger's name, a text); empty when it can. A text takes text cells only;
// a number cell gives a number answer (Digits, or a list of numbers such as
// "12", "16", "No limit") when it holds a whole number, which `value`, the
// cell's stored number, is then rewritten to. A formula gives none.
QString cellTypeProblem(CellType type, const FieldRules *field, QString &value);

} // namespace cli
