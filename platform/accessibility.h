// What the window tells assistive technology (screen readers), beyond what
// Qt's own accessibility interfaces say.
#pragma once

namespace platform {

// Installs, once for the whole program (later calls do nothing), before the
// first control is made:
// - text-change events of an edit that masks what is typed (a pass phrase)
//   carry the mask characters, never the typed ones: Qt's edits send the
//   typed text with each insertion and removal, which a screen reader speaks;
// - no selection change of an edit the focus is entering or has left (its
//   text selected by Tab, or unselected as the focus leaves), which a screen
//   reader would speak ("Text unselected") about an edit the user is not at;
// - no caret move of an edit not on screen (a page's edits given their start
//   text before the page shows), which a screen reader would take for the
//   focus arriving there, so that the focus event itself then says nothing;
// - the lists' interface below;
// - a frame inside the window (a panel of controls) as a grouping, where
//   Qt's role for it reaches AT-SPI as "frame", a top-level window's role, and
//   a screen reader takes focus inside it for focus in another window; a
//   plain container with an accessible name (a page) as a grouping by that
//   name, which a screen reader says as the focus enters it;
// - a tab row whose hidden tabs are invisible, so that hidden pages are not
//   offered to a screen reader as showing.
void installAccessibility();

// The property of an editable list that names the check box which labels it
// (a QObject *): a screen reader gets a labelled-by relation to it.
inline constexpr char kLabelledBy[] = "labelledBy";

// Every list (QComboBox) keeps its label as its accessible name (its
// own accessible name, or the text of the label whose buddy it is) and gives
// its chosen text as its value; Qt's own interface would name it by its
// chosen text on Linux. Its labels are related to it: buddy labels and the
// check box of kLabelledBy.

} // namespace platform
