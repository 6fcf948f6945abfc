// The pages' sections: each a part of a page that applies under its own
// conditions, with the fields it asks for (in the order the page asks, each
// with the alert of its step check) and so the file lines it feeds (in the
// order of kFileLines). The step checks ask for a section's fields, the file's
// writer writes them, and the file check explains a line by its section.
#pragma once

#include "core/WizardChoices.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/navigation.h"

#include <array>
#include <span>

// A field of a section. One without alert is written but never asked for;
// a list beside a check box is asked for only while its box is ticked.
struct AskedField {
    FieldId field;
    const char *unanswered = nullptr;  // no choice made, no text typed, an octet empty
    const char *outOfRange = nullptr;  // Address: an octet above kOctetMost
};

struct Section {
    WizardPage page;
    std::array<Condition, 2> when = {};  // all that are set must hold, the narrowest last
    std::span<const AskedField> fields;
};

// Every section, page by page, each page's in the order it asks.
extern const std::span<const Section> kSections;

// The page's sections, in the order it asks; none for the Finish page.
std::span<const Section> sectionsOf(WizardPage page);

bool sectionApplies(const Section &section, const WizardChoices &choices);

// The lines the section's narrowest condition asks the file for, in the
// file's words (inTheFilesWords); null when the page alone decides.
const char *writtenOnlyWith(const Section &section);

// The section whose field the file's line `key` holds; null for none.
const Section *sectionOfKey(int key);
