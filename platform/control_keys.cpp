#include "platform/control_keys.h"

#include "platform/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <array>

namespace platform {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool typesText(const QKeyEvent *key)
{
    const QList<uint> typed = key->text().toUcs4();
    return !typed.isEmpty() && QChar::isPrint(char32_t(typed.front()));
}

bool isCommandKey(const QKeyEvent *key)
{
    return key->modifiers() == Qt::ControlModifier
        || key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

namespace {

// Swallows the key presses that `swallows` picks out: no control gets them.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject *parent, bool (*swallows)(const QKeyEvent *))
        : QObject(parent), swallows_(swallows)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && swallows_(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool (*swallows_)(const QKeyEvent *);
};

// Alt with a character is a menu key: no control takes it, so it types
// nothing and toggles, presses or picks nothing. Ctrl+Alt stays text, since
// that is how AltGr arrives on Windows keyboards.
bool isMenuKey(const QKeyEvent *key)
{
    return key->modifiers().testFlag(Qt::AltModifier)
        && !key->modifiers().testFlag(Qt::ControlModifier) && typesText(key);
}

// Enter, main or keypad, on a focused push button presses it, as Space does;
// a held key presses it once. Other controls keep Enter to themselves.
class EnterPressesButton final : public QObject {
public:
    explicit EnterPressesButton(QAbstractButton *button) : QObject(button), button_(button)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat())
            button_->click();
        return true;
    }

private:
    QAbstractButton *button_;
};

// No Ctrl combination types, keypad keys included, whatever else it carries;
// its command, if any, still runs. Ctrl with Alt is how AltGr arrives, and
// types its character.
class CtrlKeys final : public QObject {
public:
    explicit CtrlKeys(QWidget *control) : QObject(control) { control->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if (!held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::AltModifier) || !typesText(key))
            return QObject::eventFilter(watched, event);
        // The control gets the key again, without its text.
        QKeyEvent again(key->type(), key->key(), held, key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &again);
        return true;
    }
};

// Only the program changes the page on display: the keys and wheel turns
// with which a tab row switches pages do nothing and go no further, so no
// page whose tab is hidden can come up. Ctrl+Tab and the like are stopped at
// every control of the pages, so that none of them takes the key for itself.
class PageLock final : public QObject {
public:
    explicit PageLock(QTabWidget *pages) : QObject(pages), tabRow_(pages->tabBar())
    {
        pages->installEventFilter(this);
        cover(pages);
    }

    // The controls below `part`, also those a page gets after the lock.
    void cover(QWidget *part)
    {
        for (QWidget *control : part->findChildren<QWidget *>())
            control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool onTabRow = watched == tabRow_;
        if (event->type() == QEvent::Wheel && onTabRow)
            return swallow(event);
        if (event->type() == QEvent::KeyPress
            && switchesPages(static_cast<QKeyEvent *>(event), onTabRow))
            return swallow(event);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool switchesPages(const QKeyEvent *key, bool onTabRow)
    {
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return key->modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            return onTabRow;
        default:
            return false;
        }
    }

    static bool swallow(QEvent *event)
    {
        event->accept();
        return true;
    }

    QTabBar *tabRow_;
};

bool typesNonDigit(const QKeyEvent *key)
{
    const QString typed = key->text();
    return typesText(key) && !isCommandKey(key)
        && !std::all_of(typed.cbegin(), typed.cend(), isAsciiDigit);
}

// "Digits only" admits only 0 to 9 when typing, by key or through an input
// method; like the original platform it does not filter pasted text, which
// the guards and checks then report.
class DigitsOnlyFilter final : public KeyPressFilter {
public:
    explicit DigitsOnlyFilter(QObject *parent) : KeyPressFilter(parent, typesNonDigit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            // Keep the composition's other effects; commit only its digits.
            auto *composed = static_cast<QInputMethodEvent *>(event);
            QString digits = composed->commitString();
            digits.removeIf([](QChar c) { return !isAsciiDigit(c); });
            if (digits != composed->commitString())
                composed->setCommitString(digits, composed->replacementStart(),
                                          composed->replacementLength());
        }
        return KeyPressFilter::eventFilter(watched, event);
    }
};

bool isDot(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return held == Qt::NoModifier
        && (key->text() == u"." || (key->key() == Qt::Key_Period && key->modifiers().testFlag(Qt::KeypadModifier)));
}

// "." in an octet: right after its digits it moves on to the next octet, as
// the guard does after three digits; anywhere else it does nothing. An
// octet never holds a ".".
class OctetDot final : public QObject {
public:
    OctetDot(QLineEdit *octet, QLineEdit *next) : QObject(octet), octet_(octet), next_(next)
    {
        octet->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isDot(static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        const QString text = octet_->text();
        const int cursor = octet_->cursorPosition();
        if (next_ && !octet_->hasSelectedText() && cursor == text.size() && cursor > 0
            && isAsciiDigit(text[cursor - 1]))
            next_->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QLineEdit *octet_;
    QLineEdit *next_;
};

} // namespace

void admitDigitsOnly(QLineEdit *edit)
{
    edit->installEventFilter(new DigitsOnlyFilter(edit));
}

void lockPages(QWidget *form)
{
    for (QTabWidget *pages : form->findChildren<QTabWidget *>())
        new PageLock(pages);
    // A page built into a prepared form: the page control's lock covers it.
    for (QWidget *above = form->parentWidget(); above; above = above->parentWidget()) {
        for (QObject *child : above->children()) {
            if (auto *lock = dynamic_cast<PageLock *>(child))
                lock->cover(form);
        }
    }
}

void keepKeysToTheirMeaning(QWidget *form)
{
    for (QPushButton *button : form->findChildren<QPushButton *>())
        new EnterPressesButton(button);
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        new CtrlKeys(combo);
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        new CtrlKeys(edit);
    auto *menuKeys = new KeyPressFilter(form, isMenuKey);
    form->installEventFilter(menuKeys);
    for (QWidget *widget : form->findChildren<QWidget *>())
        widget->installEventFilter(menuKeys);
}

void bindAddress(const std::array<QLineEdit *, 4> &octets)
{
    for (std::size_t i = 0; i < octets.size(); ++i)
        new OctetDot(octets[i], i + 1 < octets.size() ? octets[i + 1] : nullptr);
}

} // namespace platform
