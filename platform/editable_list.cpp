#include "platform/editable_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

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
    // when the font is set, is an editable list's from the start.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(standIn());
    setLineEdit(edit);
    edit->setCompleter(nullptr);
}

} // namespace platform
