// Shared fixture for the window tests: a wizard window on Qt's offscreen
// platform, driven as a user drives it (mouse clicks, picks from a list,
// typed keys), with every message box observed instead of shown.
#pragma once

#include "app/Unit1.h"
#include "platform/messages.h"

#include <QApplication>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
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
    // The answers to the questions asked, in turn: true goes ahead. Once
    // they run out, a question is answered Cancel.
    QList<bool> answers;

    // The texts shown so far, emptied by the call.
    QStringList takeTexts();
    void clear() { messages.clear(); }

private:
    platform::MessageObserver previous_;
    platform::QuestionAnswerer previousAnswerer_;
};

// A shown, active wizard window with a message log; its pages built as the
// program builds them (each when first shown or needed) unless asked otherwise.
struct Wizard {
    explicit Wizard(TForm1::Pages pages = TForm1::Pages::BuildWhenNeeded);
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
void focusAtCaret(QLineEdit *edit);                    // as a click, caret kept where it is
void typeText(QLineEdit *edit, const QString &text);   // key by key at the cursor
void typeText(QComboBox *combo, const QString &text);
void clearText(QLineEdit *edit);                       // select all, Backspace
// Turns the mouse wheel over the point `at` of `window` (notches > 0: away
// from the user), delivered as Qt delivers it: to the control under the
// pointer, and on to its parents while they ignore it.
void turnWheel(QWidget *window, QPoint at, int notches);
void pasteText(QLineEdit *edit, const QString &text);  // at the cursor, through the clipboard, Ctrl+V

// Save without a file writes in the folder the program started in, so a
// test that saves starts in a scratch folder of its own: entered before the
// application is made, and opened again at the end (a test may lock it) so
// that it can be removed.
class ScratchStart {
public:
    ScratchStart(int &argc, char *argv[]);
    ~ScratchStart();
    ScratchStart(const ScratchStart &) = delete;
    ScratchStart &operator=(const ScratchStart &) = delete;

    QString folder() const { return folder_.dir.path(); }

private:
    struct EnteredFolder {
        EnteredFolder();
        QTemporaryDir dir;
    };
    EnteredFolder folder_;
    QApplication application_;
};

// As QTEST_MAIN, started in a scratch folder.
#define WIZARD_TEST_MAIN_IN_SCRATCH_FOLDER(TestObject) \
    int main(int argc, char *argv[])                   \
    {                                                  \
        const ScratchStart start(argc, argv);          \
        TestObject test;                               \
        QTEST_SET_MAIN_SOURCE_PATH                     \
        return QTest::qExec(&test, argc, argv);        \
    }
