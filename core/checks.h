// The checks that must pass before Next leaves a page: plain functions of a
// snapshot of the choices. Each runs its tests in order and returns the alert
// of the first that fails ("Alert!!" box), or no alert when all pass.
//
// Address groups: the filled test (first to fourth octet), then the range
// test, which converts the fourth octet first; an octet text that is not
// digits only throws EConvertError out of the check (so of several bad
// octets the rightmost is reported).
#pragma once

#include "core/WizardChoices.h"
#include "core/fields.h"
#include "core/navigation.h"

// An octet's value: its text must be decimal digits only (a sign fails too,
// since the range test has no lower bound); else EConvertError.
int octetValue(const QString &text);

// -1 when any of the four octet values exceeds 255, else 1.
int OctetsInRange(int first, int second, int third, int fourth);

// A failed test: its message, and the field that settles it.
struct Alert {
    const char *text = nullptr;  // nullptr: the test passed
    FieldId field = FieldCount;
    explicit operator bool() const { return text != nullptr; }
};

// The alert of the page's check: the first field it asks for and finds
// unanswered, in the sections whose conditions hold (core/sections.h). The
// Finish page asks for nothing.
Alert stepAlert(WizardPage page, const WizardChoices &choices);

inline constexpr char kAlertTitle[] = "Alert!!";
