// What a screen reader speaks for each control that takes the focus, read
// through Qt's accessibility interfaces: every such control has a name; a
// field with a row label beside it is named by that label (an octet of an
// address by the label and which of the four numbers it is); a list beside a
// check box is named by the check box's caption. The Tab key, pressed as a
// user presses it, only ever lands on named controls.
#include "wizard_actions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A control's own name, or else the name of the label it is labelled by (the
// "labelled-by" relation that a row label's buddy gives; screen readers on
// Linux read it from there).
QString spokenName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return QString();
    const QString own = accessible->text(QAccessible::Name);
    if (!own.isEmpty())
        return own;
    for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    return QString();
}

// Controls that take the focus themselves: not the parts of a combo box
// (its text field and its drop-down list, a window of its own).
QList<QWidget *> focusableControls(QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const bool partOfCombo = qobject_cast<QComboBox *>(widget->parentWidget())
            || widget->window() != page->window();
        if ((widget->focusPolicy() & Qt::TabFocus) && !partOfCombo)
            controls << widget;
    }
    return controls;
}

// The caption that stands left of a field in its row, as a person sees the
// form: the nearest label or check box in the same parent whose middle lies
// within the field's height and which ends left of the field. The "."
// between the octets of an address is no caption.
QString rowCaption(QWidget *field)
{
    QString caption;
    int nearest = INT_MAX;
    for (QWidget *sibling : field->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(sibling))
            text = label->text();
        else if (auto *box = qobject_cast<QCheckBox *>(sibling))
            text = box->text();
        const QRect place = sibling->geometry();
        const int middle = place.center().y();
        const bool inRow = middle >= field->y() && middle < field->y() + field->height();
        const int gap = field->x() - (place.x() + place.width());
        if (text.isEmpty() || text == u"." || !inRow || gap < 0 || gap >= nearest)
            continue;
        nearest = gap;
        caption = text;
    }
    return caption;
}

// Octet edits end in IP0_Edit to IP3_Edit, numbered from the left.
int octetNumber(const QWidget *field)
{
    static const QRegularExpression octet(QStringLiteral("IP([0-3])_Edit$"));
    const QRegularExpressionMatch match = octet.match(field->objectName());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString expectedName(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    const QString caption = rowCaption(control);
    const int octet = octetNumber(control);
    if (caption.isEmpty() || octet < 0)
        return caption;
    static const char *const ordinals[] = {"first", "second", "third", "fourth"};
    return QStringLiteral("%1, %2 number").arg(caption, QLatin1String(ordinals[octet]));
}

// The page reached with Next, then every part of it in view, as the choices
// that show them do.
void showPage(Wizard &wizard, WizardPage page)
{
    reachPage(wizard, page);
    QWidget *sheet = wizard->SheetOf(page);
    for (QWidget *widget : sheet->findChildren<QWidget *>())
        widget->show();
    for (QWidget *widget : sheet->findChildren<QWidget *>())
        widget->setEnabled(true);
}

void addPages()
{
    QTest::addColumn<WizardPage>("page");
    for (const WizardPage page : {WizardPage::System, WizardPage::Wifi, WizardPage::ThreeG, WizardPage::Ocpp,
                                  WizardPage::Snmp, WizardPage::Finish})
        QTest::newRow(pageName(page)) << page;
}

} // namespace

Q_DECLARE_METATYPE(WizardPage)

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // No container inside the window reaches a screen reader as a window (a
    // frame): a frame of controls is a grouping, and each page a grouping
    // named by its tab.
    void containersAreGroupings_data() { addPages(); }

    void containersAreGroupings()
    {
        QFETCH(WizardPage, page);
        Wizard wizard;
        showPage(wizard, page);
        QWidget *sheet = wizard->SheetOf(page);
        QAccessibleInterface *pageInterface = QAccessible::queryAccessibleInterface(sheet);
        QCOMPARE(pageInterface->role(), QAccessible::Grouping);
        QCOMPARE(pageInterface->text(QAccessible::Name),
                 wizard->PageControl->tabText(wizard->PageControl->indexOf(sheet)));
        for (QWidget *widget : sheet->findChildren<QWidget *>()) {
            if (widget->isWindow())
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            const QAccessible::Role role = accessible->role();
            QVERIFY2(role != QAccessible::Window && role != QAccessible::Border,
                     qPrintable(widget->objectName() + " is exposed as a window"));
            if (widget->metaObject() == &QFrame::staticMetaObject)
                QVERIFY2(role == QAccessible::Grouping, qPrintable(widget->objectName() + " is no grouping"));
        }
    }

    void everyControlIsNamedByItsCaption_data() { addPages(); }

    void everyControlIsNamedByItsCaption()
    {
        QFETCH(WizardPage, page);
        Wizard wizard;
        reachPage(wizard, page);
        const QList<QWidget *> controls = focusableControls(wizard->SheetOf(page));
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls) {
            const QString name = spokenName(control);
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName() + " has no name"));
            const QString expected = expectedName(control);
            if (!expected.isEmpty())
                QVERIFY2(name == expected, qPrintable(QStringLiteral("%1 is called \"%2\", not \"%3\"")
                                                          .arg(control->objectName(), name, expected)));
        }
    }

    void theWindowsOwnControlsAreNamed()
    {
        Wizard wizard;
        for (QWidget *control : {static_cast<QWidget *>(wizard->Back_btn),
                                 static_cast<QWidget *>(wizard->Next_btn),
                                 static_cast<QWidget *>(wizard->PageControl->tabBar())})
            QVERIFY2(!spokenName(control).isEmpty(), qPrintable(control->objectName() + " has no name"));
    }

    // Round the page with Tab: each control the focus lands on is named.
    void tabLandsOnNamedControls_data() { addPages(); }

    void tabLandsOnNamedControls()
    {
        QFETCH(WizardPage, page);
        Wizard wizard;
        showPage(wizard, page);
        wizard->Back_btn->show();
        wizard->Next_btn->setFocus();
        QSet<QWidget *> visited;
        for (int press = 0; press < 100; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            // A combo box's text field speaks for its list.
            QWidget *control = focused->focusProxy() ? focused->focusProxy() : focused;
            if (auto *combo = qobject_cast<QComboBox *>(focused->parentWidget()))
                control = combo;
            if (visited.contains(control))
                break;
            visited.insert(control);
            QVERIFY2(!spokenName(control).isEmpty(),
                     qPrintable(control->objectName() + " takes the focus and has no name"));
        }
        QVERIFY2(visited.size() > 3, "Tab went round fewer than four controls");
    }

    // A list keeps its label as its name once a value is chosen, and gives
    // the value as its value; its text field carries the same name, and a
    // list beside a check box is labelled by the box.
    void aListKeepsItsLabelWhenAValueIsChosen_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("checkBox");  // that enables it, or empty
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("by its row label") << "Offline_Charge_ComboBox" << "" << "Offline charge" << "Allowed";
        QTest::newRow("beside a check box") << "Max_Current_ComboBox" << "Max_Charger_Current_CheckBox"
                                            << "Max charging current(A)" << "12";
        QTest::newRow("typed") << "Comm_IF_ComboBox" << "Network_IF_CheckBox" << "Network setting" << "Wi-Fi";
    }

    void aListKeepsItsLabelWhenAValueIsChosen()
    {
        QFETCH(QString, list);
        QFETCH(QString, checkBox);
        QFETCH(QString, label);
        QFETCH(QString, value);
        Wizard wizard;
        auto *combo = wizard->findChild<QComboBox *>(list);
        QAbstractButton *box = checkBox.isEmpty() ? nullptr : wizard->findChild<QAbstractButton *>(checkBox);
        if (box)
            click(box);
        if (QTest::currentDataTag() == QByteArray("typed"))
            typeText(combo, value);
        else
            pick(combo, value);
        QCOMPARE(combo->currentText(), value);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), label);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        QCOMPARE(QAccessible::queryAccessibleInterface(combo->lineEdit())->text(QAccessible::Name), label);
        QList<QObject *> labels;
        for (const auto &[related, relation] : accessible->relations(QAccessible::Label))
            labels << related->object();
        if (box)
            QVERIFY2(labels.contains(box), "not labelled by its check box");
    }

    // Only the tab of the page in view shows; the others are invisible, and
    // the tab row is named by the page in view.
    void hiddenTabsAreInvisible()
    {
        Wizard wizard;
        QTabBar *row = wizard->PageControl->tabBar();
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(row);
        for (const QString &page : {QStringLiteral("System"), QStringLiteral("Wi-Fi network setting")}) {
            if (page != u"System") {
                click(wizard->Network_IF_CheckBox);
                pick(wizard->Comm_IF_ComboBox, QStringLiteral("Wi-Fi"));
                pick(wizard->RFID_ComboBox, QStringLiteral("No"));
                click(wizard->Auth_Mode_CheckBox);
                pick(wizard->Auth_Mode_ComboBox, QStringLiteral("No authentication"));
                pick(wizard->Offline_Charge_ComboBox, QStringLiteral("Allowed"));
                click(wizard->Next_btn);
            }
            QCOMPARE(tabs->childCount(), row->count());
            QStringList showing;
            for (int i = 0; i < tabs->childCount(); ++i) {
                QCOMPARE(tabs->child(i)->role(), QAccessible::PageTab);
                if (!tabs->child(i)->state().invisible)
                    showing << tabs->child(i)->text(QAccessible::Name);
            }
            QCOMPARE(showing, QStringList{page});
            QCOMPARE(tabs->text(QAccessible::Name), page);
            QCOMPARE(QAccessible::queryAccessibleInterface(wizard->PageControl)->text(QAccessible::Name), page);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
