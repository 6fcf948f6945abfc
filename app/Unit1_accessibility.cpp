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
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace {
// How long after a page's announcement a screen reader is told again of
// focus that stayed outside the page: longer than it takes to take in the
// events of a page being shown, on a busy machine too.
constexpr std::chrono::milliseconds kFocusRetoldAfterPage{800};

void tellFocus(QWidget *control)
{
    QAccessibleEvent focus(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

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
// page as the grouping the focus has entered. A screen reader that finds
// two focus events waiting keeps only the later one, and takes focus told
// again on the control it is already at for no change: focus that stays
// outside the page (on Next, Back or Done) is therefore told again only a
// moment later, once the page's own event has been taken, and only if the
// page and the focus are still the same by then.
void TForm1::AnnouncePage()
{
    QWidget *page = PageControl->currentWidget();
    PageControl->setAccessibleName(page->accessibleName());
    const int announcement = ++pagesAnnounced_;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent pageShown(page, QAccessible::Focus);
    QAccessible::updateAccessibility(&pageShown);
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    if (page->isAncestorOf(focused)) {
        tellFocus(focused);
        return;
    }
    QTimer::singleShot(kFocusRetoldAfterPage, this, [this, announcement, control = QPointer<QWidget>(focused)] {
        if (announcement == pagesAnnounced_ && control && control == QApplication::focusWidget())
            tellFocus(control);
    });
}
