#include "platform/editable_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <utility>

namespace platform {
namespace {

// One completer, never used to complete: a text field handed to the list
// with a completer keeps Qt from building one for it.
QCompleter *standIn()
{
    static QPointer<QCompleter> completer;
    if (!completer) {
        completer = new QCompleter(QCoreApplication::instance());
        completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    return completer;
}

} // namespace

EditableList::EditableList(QWidget *parent) : QComboBox(parent)
{
    // As setEditable(true) makes it. Made before the form sets the list's
    // font and geometry, it gets both as they are set, and the popup, made
    // when first needed, is an editable list's.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(standIn());
    setLineEdit(edit);
    edit->setCompleter(nullptr);
}

bool EditableList::popupMade() const
{
    for (const QObject *child : children()) {
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    }
    return false;
}

void EditableList::passChangesOn()
{
    const bool style = std::exchange(styleChanged_, false);
    const bool font = std::exchange(fontChanged_, false);
    if (style) {
        QEvent styleChange(QEvent::StyleChange);
        QComboBox::changeEvent(&styleChange);
    }
    if (font) {
        QEvent fontChange(QEvent::FontChange);
        QComboBox::changeEvent(&fontChange);
    }
}

void EditableList::changeEvent(QEvent *event)
{
    // QComboBox makes its popup as soon as the font or the style is set,
    // only to hand them to it, so a form that sets its lists' fonts and
    // style would build every popup before its first frame. Until the popup
    // or the list's size is asked for, the list redraws and places its text
    // field as QComboBox would, and the change waits. A popup that Qt makes
    // meanwhile (the wheel, a typed search) takes the list's font itself.
    const bool waits = (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        && !popupMade();
    if (!waits) {
        QComboBox::changeEvent(event);
        return;
    }
    (event->type() == QEvent::FontChange ? fontChanged_ : styleChanged_) = true;
    QWidget::changeEvent(event);
    QResizeEvent placeTextField(size(), size());
    QComboBox::resizeEvent(&placeTextField);
}

void EditableList::showPopup()
{
    passChangesOn();
    QComboBox::showPopup();
}

QSize EditableList::sizeHint() const
{
    const_cast<EditableList *>(this)->passChangesOn();
    return QComboBox::sizeHint();
}

QSize EditableList::minimumSizeHint() const
{
    const_cast<EditableList *>(this)->passChangesOn();
    return QComboBox::minimumSizeHint();
}

} // namespace platform
