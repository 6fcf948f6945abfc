// The wizard's pages, one row each: what the page is called, which step
// shows it, when the route visits it (and so the file holds its lines) and
// when Next checks it before leaving its step. Its sections are the rows of
// kSections that name it (sectionsOf, core/sections.h); its check asks for
// them (stepAlert, core/checks.h). The window builds each page from its own
// table of forms (app/Unit1.cpp).
#pragma once

#include "core/conditions.h"
#include "core/navigation.h"

#include <array>

struct PageRow {
    WizardPage page;
    const char *name;  // as headings outside the window call it: "System", "Wi-Fi", ...
    int step;          // the step that shows it
    // On its step, shown rather than the step's other page; null: the page
    // its step shows when no other page's condition holds.
    Condition shown = nullptr;
    // The route visits it, so that the file holds its lines; null: every route.
    Condition onRoute = nullptr;
    // Next runs its check before it leaves the step; null: it has none.
    Condition checked = nullptr;
};

// Every page, at its WizardPage's number.
extern const std::array<PageRow, std::size_t(WizardPage::Finish) + 1> kPages;

const PageRow &pageRow(WizardPage page);

// The page is on the way the choices take, so that the file holds its lines.
bool pageInFile(WizardPage page, const WizardChoices &choices);
