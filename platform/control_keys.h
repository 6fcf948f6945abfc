// The controls' keyboard rules (controls.h says what each control does with
// which key); the text rules and the lists' behaviour are in controls.cpp.
#pragma once

class QChar;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace platform {

bool isAsciiDigit(QChar c);

// Whether a key event types text. Judged by the first code point, so that a
// character beyond the 16-bit range (a surrogate pair) counts as typed.
bool typesText(const QKeyEvent *key);

// Ctrl or Ctrl+Shift with a letter is a command (paste, undo, select all),
// never typed text, even where the key event carries the letter as its text
// (Command on macOS, synthesised keys); the edit itself inserts no text then.
bool isCommandKey(const QKeyEvent *key);

// An edit whose "digitsOnly" property is set admits only 0 to 9 when typing.
void admitDigitsOnly(QLineEdit *edit);

// The page controls below `form` show only the page the program makes
// current; a part built into an already prepared form is covered by the
// lock of the page control above it.
void lockPages(QWidget *form);

// Enter presses a focused push button; no Ctrl combination types; Alt with a
// character is a menu key. Installed after the controls' other filters, so
// that those see the key as typed.
void keepKeysToTheirMeaning(QWidget *form);

} // namespace platform
