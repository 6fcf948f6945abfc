#include "platform/controls.h"

#include "platform/caption_style.h"
#include "platform/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <QWidget>
#include <algorithm>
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

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A single-line edit never holds a line break: text pasted with one keeps
// only what comes before its first CR or LF.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const auto first = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        if (first == input.cend())
            return Acceptable;
        const auto last = std::find_if(input.crbegin(), input.crend(), isLineBreak);
        const qsizetype from = first - input.cbegin();
        // The pasted text ends at the cursor; drop its break and what followed.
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

// "Digits only" admits only 0 to 9 when typing, by key or through an input
// method; like the original platform it does not filter pasted text, which
// the guards and checks then report.
class DigitsOnlyFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            if (typesText(key) && !isCommandKey(key)
                && !std::all_of(typed.cbegin(), typed.cend(), isAsciiDigit))
                return true;
        } else if (event->type() == QEvent::InputMethod) {
            // Keep the composition's other effects; commit only its digits.
            auto *composed = static_cast<QInputMethodEvent *>(event);
            QString digits = composed->commitString();
            digits.removeIf([](QChar c) { return !isAsciiDigit(c); });
            if (digits != composed->commitString())
                composed->setCommitString(digits, composed->replacementStart(),
                                          composed->replacementLength());
        }
        return QObject::eventFilter(watched, event);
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

void prepareEdit(QLineEdit *edit)
{
    edit->setValidator(new SingleLineValidator(edit));
    if (edit->property("digitsOnly").toBool())
        edit->installEventFilter(new DigitsOnlyFilter(edit));
}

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
