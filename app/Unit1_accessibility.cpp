// What a screen reader hears: lists named by their labels, pass phrases
// never spoken, and the page each step shows.
#include "app/Unit1.h"

#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The caption a person reads beside a control: its own accessible name, or
// the text of the row label whose buddy it is.
QString captionOf(const QWidget *control)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    for (const QLabel *label : control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            return label->text();
    return QString();
}
} // namespace

// For the controls of one page.
void TForm1::PrepareAccessibility(QWidget *part)
{
    // A list beside its check box is labelled by it.
    for (const FieldControls &controls : FieldControlsOf)
        if (controls.checkBox && controls.list && part->isAncestorOf(controls.list))
            controls.list->setProperty(platform::kLabelledBy, QVariant::fromValue<QObject *>(controls.checkBox));
    // A list's text field takes the keys typed into the list, so it carries
    // the list's name.
    for (QComboBox *list : part->findChildren<QComboBox *>())
        if (QLineEdit *text = list->lineEdit())
            text->setAccessibleName(captionOf(list));
}

// The page a step shows is announced as a screen reader announces a page
// the focus enters: the page is a grouping named by its tab. Focus that
// lands inside the page (its first field) is told again after it, with the
// page as the grouping the focus has entered; focus that stays outside it
// (on Next or Back) is not, since a screen reader that finds two focus
// events waiting keeps only the later one and would drop the page.
void TForm1::AnnouncePage()
{
    QWidget *page = PageControl->currentWidget();
    PageControl->setAccessibleName(page->accessibleName());
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent pageShown(page, QAccessible::Focus);
    QAccessible::updateAccessibility(&pageShown);
    if (QWidget *focused = QApplication::focusWidget(); focused && page->isAncestorOf(focused)) {
        QAccessibleEvent focusAgain(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focusAgain);
    }
}
