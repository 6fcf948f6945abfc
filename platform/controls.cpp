#include "platform/controls.h"

#include "platform/caption_style.h"
#include "platform/control_keys.h"
#include "platform/convert.h"
#include "platform/messages.h"

#include <QAbstractButton>
#include <QComboBox>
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
        admitDigitsOnly(edit);
    new EditBehaviour(edit);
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
    lockPages(form);
    keepKeysToTheirMeaning(form);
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
