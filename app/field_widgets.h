// Which of the form's widgets shows each field of the field table: the
// window's own knowledge, by the widgets' object names in its Designer forms.
#pragma once

#include "core/fields.h"

#include <QString>
#include <array>

struct FieldWidgetNames {
    FieldId field;
    const char *checkBox;  // Tick, TickedChoice: the check box
    const char *control;   // the list or edit; Address: the octet edits' names
                           // without the octet's digit and "_Edit"
};

extern const std::array<FieldWidgetNames, FieldCount> kFieldWidgets;

// The object name of an address field's octet edit (0 to 3).
QString octetEditName(FieldId field, int octet);
