// What a value breaks of its field's rules: the one judge of typed values for
// an answers file, a fleet sheet and a configuration file read back. Each
// says the fault in its own words.
#pragma once

#include "core/fields.h"

#include <QString>
#include <QStringView>

enum class ValueFault {
    None,
    TooLong,         // Text, Digits: more characters than the edit holds
    NotDigits,       // Digits: a character other than 0 to 9
    AboveMost,       // Digits: above the field's highest value
    NotFourOctets,   // Address: not four parts with dots between them
    OctetEmpty,      // Address: octet `at` is empty
    OctetNotDigits,  // Address: octet `at` holds other than 0 to 9
    OctetTooLong,    // Address: octet `at` has more digits than its edit holds
    OctetAbove255,   // Address: octet `at` is above 255
};

struct ValueVerdict {
    ValueFault fault = ValueFault::None;
    qsizetype at = -1;  // the character or octet the fault is at
};

// Judges a value that is not empty; choices and ticks are not judged here,
// nor the characters of a text (judgeCharacters).
ValueVerdict judgeValue(const FieldRules &field, QStringView value);

// The digits 0 to 9 only; an empty text is digits too.
bool allDigits(QStringView text);

// The characters a text field carries into the configuration file. An edit
// keeps every character pasted into it but a line break, which would end the
// setting, and a NUL, where the charger's reading of the value ends (a paste
// ends at either); the file holds Windows-1252 only, where the bytes the code
// page leaves unassigned read as the C1 control characters of the same number.
enum class CharacterFault {
    None,
    Control,         // a control character the file cannot carry as it stands
    NotWindows1252,  // a character the file would hold as '?'
};

struct CharacterVerdict {
    CharacterFault fault = CharacterFault::None;
    char32_t character = 0;
    qsizetype at = -1;  // where in the text (UTF-16 units)
};

// The first character of `text` the file cannot carry. `asPasted`: control
// characters are taken as an edit keeps them from a paste (a file's value, a
// value in double quotes); otherwise every control character is refused (a
// value typed without quotes, where one is more likely a slip).
CharacterVerdict judgeCharacters(QStringView text, bool asPasted);

// C0, DEL and C1.
bool isControlCharacter(char32_t c);

// "U+007F", as messages name a character.
QString codePointName(char32_t c);

// The fault in the words every reader uses: "holds a control character
// (U+0009)", or with `named` naming it otherwise (a file's "byte 0x81").
QString characterProblem(const CharacterVerdict &verdict, const QString &named = QString());
