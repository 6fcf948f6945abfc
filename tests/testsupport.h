// Shared fixture for the window tests: a wizard window on Qt's offscreen
// platform, driven as a user drives it (mouse clicks, picks from a list,
// typed keys), with every message box observed instead of shown.
#pragma once

#include "app/Unit1.h"
#include "platform/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;

// Records every message box and error report while it lives.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QList<platform::ShownMessage> messages;

    // The texts shown so far, emptied by the call.
    QStringList takeTexts();
    void clear() { messages.clear(); }

private:
    platform::MessageObserver previous_;
};

// A shown, active wizard window with a message log.
struct Wizard {
    Wizard();
    ~Wizard();
    Wizard(const Wizard &) = delete;
    Wizard &operator=(const Wizard &) = delete;

    MessageLog log;
    std::unique_ptr<TForm1> form;

    TForm1 *operator->() const { return form.get(); }

    // Names of the sheets whose tabs are visible, in page order.
    QStringList visibleTabs() const;
    // objectName of the page on display.
    QString currentPage() const;
};

// User actions. Each fails the running test when the control is hidden or
// disabled, since a user could not act on it then.
void click(QAbstractButton *control);
void pick(QComboBox *combo, const QString &itemText);  // from the drop-down list
void pick(QComboBox *combo, int index);
void typeText(QLineEdit *edit, const QString &text);   // key by key at the cursor
void typeText(QComboBox *combo, const QString &text);
void clearText(QLineEdit *edit);                       // select all, Backspace
void pasteText(QLineEdit *edit, const QString &text);  // through the clipboard, Ctrl+V
