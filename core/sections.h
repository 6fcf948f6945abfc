// The pages' sections: each a part of a page that applies under its own
// conditions, with the fields it asks for (in the order the page asks, each
// with the alert of its step check) and so the file lines it feeds (in the
// order of kFileLines). The step checks ask for a section's fields, the file's
// writer writes them, and the file check explains a line by its section.
#pragma once

#include "core/WizardChoices.h"
#include "core/fields.h"
#include "core/navigation.h"

#include <array>
#include <span>

using Condition = bool (*)(const WizardChoices &);

// A field of a section. One without alert is written but never asked for;
// a list beside a check box is asked for only while its box is ticked.
struct AskedField {
    FieldId field;
    const char *unanswered = nullptr;  // no choice made, no text typed, an octet empty
    const char *outOfRange = nullptr;  // Address: an octet above kOctetMost
};

struct Section {
    WizardPage page;
    std::array<Condition, 2> when = {};  // all that are set must hold
    std::span<const AskedField> fields;
    // The lines the section's conditions ask the file for, in the file's terms;
    // null when the page alone decides.
    const char *writtenOnlyWith = nullptr;
};

// Every section, page by page, each page's in the order it asks.
extern const std::span<const Section> kSections;

bool sectionApplies(const Section &section, const WizardChoices &choices);

// The page is on the way the choices take, so that the file holds its lines.
bool pageInFile(WizardPage page, const WizardChoices &choices);

// The section whose field the file's line `key` holds; null for none.
const Section *sectionOfKey(int key);
