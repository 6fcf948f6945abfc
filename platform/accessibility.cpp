#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTabBar>

namespace platform {
namespace {

QAccessible::UpdateHandler nextHandler = nullptr;
bool installed = false;
// The control the last focus event named.
QPointer<QObject> announcedFocus;

void filterEvent(QAccessibleEvent *event);

// Hands the event on: to the handler installed before, or else to the
// platform's bridge, which Qt calls only while no handler is installed.
void passOn(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterEvent);
}

QObject *objectOf(QAccessibleEvent *event)
{
    if (QObject *object = event->object())
        return object;
    QAccessibleInterface *accessible = event->accessibleInterface();
    return accessible ? accessible->object() : nullptr;
}

QLineEdit *maskingEdit(QAccessibleEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(objectOf(event));
    return edit && edit->echoMode() != QLineEdit::Normal ? edit : nullptr;
}

// What the edit shows for `text`: one mask character for each character.
QString masked(const QLineEdit *edit, const QString &text)
{
    if (edit->echoMode() == QLineEdit::NoEcho || text.isEmpty())
        return QString();
    const QChar mask(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
    return QString(text.size(), mask);
}

// A change of the selection in an edit that the focus is only entering or
// has left: an edit selects its text as Tab enters it, before the focus
// event names it, and drops the selection as the focus leaves, after the
// next control has the focus. A screen reader speaks either as a selection
// ("Text unselected") of an edit the user is not at.
bool selectionOfAnEditOutOfFocus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(objectOf(event));
    if (!edit)
        return false;
    // A list's text field has the focus as the list.
    const bool announced = announcedFocus == edit
        || (announcedFocus && announcedFocus == edit->parentWidget() && qobject_cast<QComboBox *>(announcedFocus));
    return !edit->hasFocus() || !announced;
}

// A caret move in an edit not on screen: a page being built sets its edits'
// start text before it shows. A screen reader that gets the move after the
// edit has taken the focus takes the edit as its place silently, and then
// hears the focus event as no change: the page and the edit go unsaid.
bool caretOutOfSight(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextCaretMoved)
        return false;
    auto *widget = qobject_cast<QWidget *>(objectOf(event));
    return widget && !widget->isVisible();
}

void filterEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        announcedFocus = objectOf(event);
    if (selectionOfAnEditOutOfFocus(event) || caretOutOfSight(event))
        return;
    QLineEdit *edit = maskingEdit(event);
    if (!edit) {
        passOn(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *typed = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent shown(edit, typed->changePosition(), masked(edit, typed->textInserted()));
        passOn(&shown);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *typed = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent shown(edit, typed->changePosition(), masked(edit, typed->textRemoved()));
        passOn(&shown);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *typed = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent shown(edit, typed->changePosition(), masked(edit, typed->textRemoved()),
                                         masked(edit, typed->textInserted()));
        passOn(&shown);
        break;
    }
    default:
        passOn(event);
        break;
    }
}

// A list for a screen reader: named by its label, valued by its text.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString name = list()->accessibleName();
        for (const auto &[label, relation] : relations(QAccessible::Label)) {
            if (!name.isEmpty())
                break;
            name = label->text(QAccessible::Name);
        }
        return name;
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        auto *checkBox = list()->property(kLabelledBy).value<QObject *>();
        if (checkBox && (match & QAccessible::Label)) {
            if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(checkBox))
                related.append({label, QAccessible::Label});
        }
        return related;
    }

    QStringList actionNames() const override
    {
        return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// One tab of a tab row: a hidden tab is invisible, where Qt's own shows it.
class TabAccessible : public QAccessibleInterface {
public:
    TabAccessible(QTabBar *row, int index) : row_(row), index_(index) {}

    bool isValid() const override { return row_ && index_ < row_->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(row_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? row_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect tab = row_->tabRect(index_);
        return QRect(row_->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.selected = index_ == row_->currentIndex();
        s.invisible = !row_->isVisible() || !row_->isTabVisible(index_);
        s.disabled = !row_->isTabEnabled(index_);
        return s;
    }

private:
    QPointer<QTabBar> row_;
    int index_;
};

// Qt's tab row numbers its tabs as the tab bar does, in its events too.
class TabRowAccessible : public QAccessibleWidget {
public:
    explicit TabRowAccessible(QTabBar *row) : QAccessibleWidget(row, QAccessible::PageTabList) {}
    ~TabRowAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *row() const { return static_cast<QTabBar *>(widget()); }

    int childCount() const override { return row()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= row()->count())
            return nullptr;
        if (!tabs_.contains(index))
            tabs_.insert(index, QAccessible::registerAccessibleInterface(new TabAccessible(row(), index)));
        return QAccessible::accessibleInterface(tabs_.value(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto tab = tabs_.cbegin(); tab != tabs_.cend(); ++tab)
            if (QAccessible::accessibleInterface(tab.value()) == child)
                return tab.key();
        return -1;
    }

    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && row()->accessibleName().isEmpty())
            return row()->tabText(row()->currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

// A container of controls inside the window. Qt's role for a frame (Border)
// reaches AT-SPI as "frame", the role of a top-level window, and a screen
// reader takes the focus entering it for focus in another window; so a frame
// is a grouping. A plain container with a name (a page) groups its controls
// under that name, which a screen reader says as the focus enters it; one
// without stays a client area, as Qt has it.
class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget *container) : QAccessibleWidget(container, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        const bool page = widget()->metaObject() == &QWidget::staticMetaObject && !widget()->accessibleName().isEmpty();
        return qobject_cast<QFrame *>(widget()) || page ? QAccessible::Grouping : QAccessible::Client;
    }
};

QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    if (auto *container = qobject_cast<QWidget *>(object); container && !container->isWindow()
        && (className == QLatin1String("QFrame") || className == QLatin1String("QWidget")))
        return new ContainerAccessible(container);
    if (auto *list = qobject_cast<QComboBox *>(object); list && className == QLatin1String("QComboBox"))
        return new ListAccessible(list);
    if (auto *row = qobject_cast<QTabBar *>(object); row && className == QLatin1String("QTabBar"))
        return new TabRowAccessible(row);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    if (installed)
        return;
    installed = true;
    nextHandler = QAccessible::installUpdateHandler(filterEvent);
    // The factory installed last is asked first, before Qt's own.
    QAccessible::installFactory(controlInterface);
}

} // namespace platform
