#include "platform/controls.h"

#include "platform/caption_style.h"
#include "platform/convert.h"
#include "platform/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

constexpr double kDesignDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

// The designed window is in device-independent pixels: a font's point size at 96 dpi.
void usePixelSize(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(qRound(font.pointSizeF() * kDesignDpi / kPointsPerInch));
    widget->setFont(font);
}

bool endsPaste(QChar c)
{
    return endsPastedText(c.unicode());
}

// A single-line edit never holds a line break or a NUL: text pasted with one
// keeps only what comes before its first CR, LF or NUL.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const auto first = std::find_if(input.cbegin(), input.cend(), endsPaste);
        if (first == input.cend())
            return Acceptable;
        const auto last = std::find_if(input.crbegin(), input.crend(), endsPaste);
        const qsizetype from = first - input.cbegin();
        // The pasted text ends at the cursor; drop its end and what followed.
        const qsizetype to = std::max<qsizetype>(pos, input.crend() - last);
        input.remove(from, to - from);
        pos = int(from);
        return Acceptable;
    }
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether a key event types text. Judged by the first code point, so that a
// character beyond the 16-bit range (a surrogate pair) counts as typed.
bool typesText(const QKeyEvent *key)
{
    const QList<uint> typed = key->text().toUcs4();
    return !typed.isEmpty() && QChar::isPrint(char32_t(typed.front()));
}

// Ctrl or Ctrl+Shift with a letter is a command (paste, undo, select all),
// never typed text, even where the key event carries the letter as its text
// (Command on macOS, synthesised keys); the edit itself inserts no text then.
bool isCommandKey(const QKeyEvent *key)
{
    return key->modifiers() == Qt::ControlModifier
        || key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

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

// Editable combo box: OnClick and OnChange for a pick, OnChange for typing;
// completion to the first matching item; no item ever added by typing.
class ComboBehaviour final : public QObject {
    Q_OBJECT
public:
    explicit ComboBehaviour(QComboBox *combo) : QObject(combo), combo_(combo)
    {
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, &QComboBox::activated, this, [this] { picked(); });
        combo->installEventFilter(this);
        attachEdit();
    }

    // The list may have been made editable after this object was created.
    void attachEdit()
    {
        QLineEdit *edit = combo_->lineEdit();
        if (!edit || edit == edit_)
            return;
        edit_ = edit;
        combo_->setCompleter(nullptr);
        edit->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::textEdited, this,
                         [this](const QString &text) { edited(text); });
    }

    EventMethod onClick;
    EventMethod onChange;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Keys reach the list itself when it has the focus (a keyboard's keys
        // do), and it hands them to its text field without further filters.
        if ((watched == edit_ || watched == combo_) && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;
            completeNext_ = !isCommandKey(key) && typesText(key);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void picked()
    {
        if (onClick)
            runEvent(onClick);
        if (onChange)
            runEvent(onChange);
    }

    void edited(const QString &text)
    {
        const bool complete = std::exchange(completeNext_, false);
        if (!(complete && completeTyped(text)))
            selectNamedItem(text);
        if (onChange)
            runEvent(onChange);
    }

    // Typed text that begins an item's text is completed to that item, the
    // completed part selected so that typing on replaces it.
    bool completeTyped(const QString &typed)
    {
        if (typed.isEmpty() || edit_->cursorPosition() != typed.size() || edit_->hasSelectedText())
            return false;
        for (int i = 0; i < combo_->count(); ++i) {
            const QString item = combo_->itemText(i);
            if (!item.startsWith(typed, Qt::CaseInsensitive))
                continue;
            {
                const QSignalBlocker quiet(combo_);
                combo_->setCurrentIndex(i);
                edit_->setText(item);
            }
            edit_->setSelection(int(item.size()), -int(item.size() - typed.size()));
            return true;
        }
        return false;
    }

    // The index follows the text: an item when the text names one, else -1.
    void selectNamedItem(const QString &text)
    {
        const int named = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (named == combo_->currentIndex())
            return;
        const int cursor = edit_->cursorPosition();
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(named);
        if (named < 0) {  // clearing the index clears the text: keep what was typed
            edit_->setText(text);
            edit_->setCursorPosition(cursor);
        }
    }

    QComboBox *combo_;
    QLineEdit *edit_ = nullptr;
    bool completeNext_ = false;
};

ComboBehaviour *behaviourOf(QComboBox *combo)
{
    auto *behaviour = combo->findChild<ComboBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
    if (!behaviour)
        behaviour = new ComboBehaviour(combo);
    behaviour->attachEdit();
    return behaviour;
}

// A single-line edit selects its whole text whenever it gets the focus other
// than by a click, so that typing replaces it: by Tab, Shift+Tab or the
// program. A click places the caret; the focus coming back to the window
// leaves the selection as it was.
class EditBehaviour final : public QObject {
public:
    explicit EditBehaviour(QLineEdit *edit) : QObject(edit), edit_(edit)
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
            case Qt::OtherFocusReason:
                edit_->selectAll();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *edit_;
};

void prepareEdit(QLineEdit *edit)
{
    edit->setValidator(new SingleLineValidator(edit));
    if (edit->property("digitsOnly").toBool())
        edit->installEventFilter(new DigitsOnlyFilter(edit));
    new EditBehaviour(edit);
}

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

void prepareControls(QWidget *form)
{
    usePixelSize(form);
    // Parents come before their children, so inherited fonts are resolved first.
    for (QWidget *widget : form->findChildren<QWidget *>())
        usePixelSize(widget);
    keepCaptionsOnWholePixels(form);
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        behaviourOf(combo);
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        prepareEdit(edit);
    for (QTabWidget *pages : form->findChildren<QTabWidget *>())
        new PageLock(pages);
    // A page built into a prepared form: the page control's lock covers it.
    for (QWidget *above = form->parentWidget(); above; above = above->parentWidget()) {
        for (QObject *child : above->children()) {
            if (auto *lock = dynamic_cast<PageLock *>(child))
                lock->cover(form);
        }
    }
    for (QPushButton *button : form->findChildren<QPushButton *>())
        new EnterPressesButton(button);
    // Installed last, so that the controls' other filters see the key as typed.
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

void bindClick(QAbstractButton *control, EventMethod method)
{
    QObject::connect(control, &QAbstractButton::clicked, control,
                     [method = std::move(method)] { runEvent(method); });
}

void bindClick(QComboBox *control, EventMethod method)
{
    behaviourOf(control)->onClick = std::move(method);
}

void bindChange(QComboBox *control, EventMethod method)
{
    behaviourOf(control)->onChange = std::move(method);
}

void bindChange(QLineEdit *control, EventMethod method)
{
    QObject::connect(control, &QLineEdit::textEdited, control,
                     [method = std::move(method)] { runEvent(method); });
}

} // namespace platform

#include "controls.moc"
