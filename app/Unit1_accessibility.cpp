// What a screen reader hears: lists named by their labels, pass phrases
// never spoken, and the page each step shows.
#include "app/Unit1.h"

#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <chrono>
#include <functional>
#include <utility>

namespace {
void tellFocus(QWidget *control)
{
    QAccessibleEvent focus(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Tells a screen reader again of the control that has the focus once it has
// taken in the announcement of a page: once the program has had no request
// delivered to it (a screen reader's questions over the accessibility bus
// come as such) for a while. A screen reader asks about every event it
// takes in, and more about the page it then says, at the pace the program
// answers: on a busy machine that is seconds, not a fixed moment. It is not
// told when the page or the focus has changed by then, nor after a longer
// wait, when the page alone stays said.
class FocusRetelling : public QObject {
public:
    FocusRetelling(QWidget *control, std::function<bool()> stillShown, QObject *owner)
        : QObject(owner), control_(control), stillShown_(std::move(stillShown))
    {
        quiet_.start();
        waited_.start();
        qApp->installEventFilter(this);
        startTimer(kLook);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            quiet_.restart();
        return false;
    }

    void timerEvent(QTimerEvent *) override
    {
        const bool moved = !control_ || !stillShown_() || control_ != QApplication::focusWidget();
        if (moved || waited_.elapsed() > kPatience.count()) {
            deleteLater();
        } else if (quiet_.elapsed() >= kQuiet.count()) {
            tellFocus(control_);
            deleteLater();
        }
    }

private:
    static constexpr std::chrono::milliseconds kLook{100};
    static constexpr std::chrono::milliseconds kQuiet{1000};
    static constexpr std::chrono::milliseconds kPatience{8000};
    QPointer<QWidget> control_;
    std::function<bool()> stillShown_;
    QElapsedTimer quiet_;   // since the last request
    QElapsedTimer waited_;  // since the page was announced
};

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
// outside the page (on Next, Back or Done) is therefore told again only
// once the page's own event has been taken (FocusRetelling).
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
    new FocusRetelling(focused, [this, announcement] { return announcement == pagesAnnounced_; }, this);
}
