// What a value breaks of its field's rules: the one judge of typed values for
// an answers file, a fleet sheet and a configuration file read back. Each
// says the fault in its own words.
#pragma once

#include "core/fields.h"

#include <QStringView>

enum class ValueFault {
    None,
    TooLong,         // Text, Digits: more characters than the edit holds
    Control,         // Text: a C0 control character or DEL, at `at`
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

// Judges a value that is not empty; choices and ticks are not judged here.
ValueVerdict judgeValue(const FieldRules &field, QStringView value);

// The digits 0 to 9 only; an empty text is digits too.
bool allDigits(QStringView text);
