// The control behaviour the wizard's rules were written for, on Qt widgets.
//
// Event methods run only for the user's actions, never for changes made by
// code: a check box's click at each user toggle; a combo box's click and then
// change when the user picks an item, and its change alone when the user edits
// its text; an edit's change at each change of its text by the user.
#pragma once

#include <array>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace platform {

using EventMethod = std::function<void()>;

// Gives every control below `form` its designed behaviour:
// - fonts: point sizes of the form description become pixel sizes at 96 dpi,
//   so that text keeps its designed size beside the designed positions
//   (device-independent pixels, which the desktop's scale multiplies alike);
//   captions keep the pixel rows they take at 100 % (caption_style.h);
// - editable combo boxes never add typed text to their list, complete typed
//   text to the first item it begins, and select an item exactly when their
//   text names one (index -1 otherwise); Enter does nothing;
// - single-line edits never hold a line break or a NUL (pasted text keeps
//   what comes before its first CR, LF or NUL), and edits whose "digitsOnly"
//   property is set admit only the digits 0 to 9 when typing;
// - an edit selects its whole text when it gets the focus other than by a
//   mouse click (Tab, Shift+Tab, or the program's setFocus());
// - Enter, main or keypad, on a focused push button presses it, as Space does;
// - no Ctrl combination types, keypad keys included, whatever else it
//   carries, except Ctrl+Alt, which is AltGr;
// - Alt with a character is a menu key: no control takes it, so it types
//   nothing into an edit or a list and toggles, presses or picks nothing
//   (Ctrl shortcuts work as usual);
// - the page control shows only the page the program makes current: no key
//   (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageUp/PageDown, arrows, Home and End on
//   the tab row) and no wheel turn over it switches pages, and such input goes
//   no further.
// Called again for a part of a prepared form (a page built later), it gives
// the controls added there the same behaviour.
void prepareControls(QWidget *form);

// The four octet edits of one address, left to right: "." typed right after
// an octet's digits (caret at the end, nothing selected) moves the focus to
// the next octet, which selects its text; elsewhere "." does nothing.
void bindAddress(const std::array<QLineEdit *, 4> &octets);

// Event bindings. Each method runs inside runEvent(), so an exception it
// raises is shown by the error report and the program goes on.
void bindClick(QAbstractButton *control, EventMethod method);  // OnClick
void bindClick(QComboBox *control, EventMethod method);        // OnClick: a pick from the list
void bindChange(QComboBox *control, EventMethod method);       // OnChange
void bindChange(QLineEdit *control, EventMethod method);       // OnChange

} // namespace platform
