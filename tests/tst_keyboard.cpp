// Keys as a keyboard delivers them: to the control that has the focus. An
// editable list has the focus itself (its text field only stands in for it),
// and characters beyond the 16-bit range arrive as one key with a surrogate
// pair for its text.
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Types `text` key by key into the focus widget, one key per character.
void typeAtFocus(const QString &text)
{
    for (const uint codePoint : text.toUcs4()) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        const char32_t character = codePoint;
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown,
                            QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void typedTextInAListIsCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter of Yes") << "Y" << 0 << "Yes";
        QTest::newRow("first letter of No, lower case") << "n" << 1 << "No";
        QTest::newRow("the whole item") << "Yes" << 0 << "Yes";
        QTest::newRow("no item begins so") << "Q" << -1 << "Q";
    }

    void typedTextInAListIsCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, shown);
        Wizard wizard;
        wizard->RFID_ComboBox->setFocus();
        QCOMPARE(QApplication::focusWidget(), wizard->RFID_ComboBox);
        typeAtFocus(typed);
        QCOMPARE(wizard->RFID_ComboBox->currentIndex(), index);
        QCOMPARE(wizard->RFID_ComboBox->currentText(), shown);
    }

    // Enter in a list does nothing: it neither picks again nor runs the
    // list's change event (which here would empty the authentication mode).
    void enterInAListDoesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void enterInAListDoesNothing()
    {
        QFETCH(int, key);
        Wizard wizard;
        pick(wizard->RFID_ComboBox, QStringLiteral("Yes"));
        click(wizard->Auth_Mode_CheckBox);
        pick(wizard->Auth_Mode_ComboBox, QStringLiteral("SNMP backend"));
        wizard->RFID_ComboBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(wizard->RFID_ComboBox->currentIndex(), 0);
        QCOMPARE(wizard->Auth_Mode_ComboBox->currentText(), QStringLiteral("SNMP backend"));
        QVERIFY(wizard.log.messages.isEmpty());
    }

    void digitsOnlyEditsTakeOnlyDigitsFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("a letter") << "1a" << "1";
        QTest::newRow("a Latin-1 letter") << "1é" << "1";
        QTest::newRow("a character of Windows-1252") << "1€" << "1";
        QTest::newRow("beyond 16 bits (a surrogate pair)") << "1😀" << "1";
        QTest::newRow("a digit of another script") << "1٣" << "1";
    }

    void digitsOnlyEditsTakeOnlyDigitsFromTheKeyboard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Wizard wizard;
        QTabWidget *pages = wizard->PageControl;
        pages->setTabVisible(pages->indexOf(wizard->Auth_SNMP_sheet), true);
        pages->setCurrentWidget(wizard->Auth_SNMP_sheet);
        QLineEdit *port = wizard->Trap_Server_Port_Edit;  // digits only, no length limit
        port->clear();
        port->setFocus();
        typeAtFocus(typed);
        QCOMPARE(port->text(), kept);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
