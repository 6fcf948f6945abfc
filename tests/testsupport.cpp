/*
 * Puts a wizard window through its paces with synthetic mouse, key and wheel events while message
 * boxes go to a log. A Wizard declares its log before its form, so the log's hooks are in place
 * while the form is built and go back only after the form is destroyed. The actions on buttons,
 * fields and lists first ask usable() whether a person could reach the control, and a failed check
 * leaves the helper. Both the folder entered by ScratchStart and the clipboard are shared by the
 * whole process.
 */
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

// Each setter hands back the hook it replaces, kept for the destructor. The isEmpty() test must
// come before takeFirst(), which needs an item: answers {true, false} give true, false, then false
// for every later question.
MessageLog::MessageLog()
    : previous_(platform::setMessageObserver(
          [this](const platform::ShownMessage &message) { messages << message; })),
      previousAnswerer_(platform::setQuestionAnswerer(
          [this](const platform::ShownMessage &) { return !answers.isEmpty() && answers.takeFirst(); }))
{
}

MessageLog::~MessageLog()
{
    // The installed lambdas hold this, so they must be replaced before the lists go. Nested logs
    // have to end in reverse order for the right hooks to return.
    platform::setMessageObserver(std::move(previous_));
    platform::setQuestionAnswerer(std::move(previousAnswerer_));
}

QStringList MessageLog::takeTexts()
{
    QStringList texts;
    for (const auto &message : std::as_const(messages))
        texts << message.text;
    messages.clear();
    return texts;
}

Wizard::Wizard(TForm1::Pages pages) : form(std::make_unique<TForm1>(nullptr, pages))
{
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("wizard window did not become active");
}

Wizard::~Wizard() = default;

QStringList Wizard::visibleTabs() const
{
    QStringList names;
    QTabWidget *pages = form->PageControl;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->isTabVisible(i))
            names << pages->widget(i)->objectName();
    }
    return names;
}

QString Wizard::currentPage() const
{
    return form->PageControl->currentWidget()->objectName();
}

namespace {
bool usable(QWidget *control)
{
    // isVisible() is also false when a parent is hidden, so a control on a page not in view counts
    // as hidden.
    if (!control->isVisible() || !control->isEnabled()) {
        qWarning("%s cannot be used: it is %s", qPrintable(control->objectName()),
                 control->isVisible() ? "disabled" : "hidden");
        return false;
    }
    return true;
}
} // namespace

void click(QAbstractButton *control)
{
    QVERIFY(usable(control));
    // A check box wider than its caption takes no click on the empty part, so the click lands near
    // the left edge.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

void pick(QComboBox *combo, int index)
{
    QVERIFY(usable(combo));
    QVERIFY2(index >= 0 && index < combo->count(), qPrintable(combo->objectName()));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex item = list->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    // An item outside the view has to be scrolled in first, or its rectangle would lie outside the
    // viewport that receives the click.
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).center();
    // The pointer moves onto the item: a list that a press of the mouse opened
    // takes a release only after the pointer has moved.
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!list->isVisible());
}

void pick(QComboBox *combo, const QString &itemText)
{
    const int index = combo->findText(itemText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(combo->objectName() + ": no item " + itemText));
    pick(combo, index);
}

// The focus as a click gives it, which leaves the caret where it is (the
// program's focus would select the whole text).
void focusAtCaret(QLineEdit *edit)
{
    edit->setFocus(Qt::MouseFocusReason);
}

void typeText(QLineEdit *edit, const QString &text)
{
    QVERIFY(usable(edit));
    focusAtCaret(edit);
    QTest::keyClicks(edit, text);
}

void typeText(QComboBox *combo, const QString &text)
{
    QVERIFY(usable(combo));
    combo->setFocus();
    // Keys go to the text field inside the list, which exists only while the combo box is
    // editable.
    QTest::keyClicks(combo->lineEdit(), text);
}

void clearText(QLineEdit *edit)
{
    QVERIFY(usable(edit));
    edit->setFocus();
    edit->selectAll();
    // A key press, unlike clear(), counts as an edit by the user and emits textEdited.
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void pasteText(QLineEdit *edit, const QString &text)
{
    QVERIFY(usable(edit));
    focusAtCaret(edit);
    QApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
}

void turnWheel(QWidget *window, QPoint at, int notches)
{
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    const QPoint local = under->mapFrom(window, at);
    // One notch is an angle of 120, so notches = -2 gives -240.
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Spontaneous, as from the window system: only then does Qt pass it on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // sendEvent() would reset the spontaneous flag, so notify() is called directly.
    QApplication::instance()->notify(under, &wheel);
}

ScratchStart::EnteredFolder::EnteredFolder()
{
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        qFatal("cannot enter a scratch folder");
}

// folder_ is declared before application_, so the folder is entered first although the list does
// not name it.
ScratchStart::ScratchStart(int &argc, char *argv[]) : application_(argc, argv)
{
    application_.setAttribute(Qt::AA_Use96Dpi, true);
}

ScratchStart::~ScratchStart()
{
    // Runs before the members are destroyed: the owner's rights are back by the time QTemporaryDir
    // removes the folder.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
