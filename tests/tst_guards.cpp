// Field guards: what the user sees while typing an address octet or a port.
// Every case types key by key (or pastes) into the real edits of a shown
// window; messages are read from the fixture's log.
#include "wizard_actions.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

const QString kOctetWarning = QStringLiteral("Warning: Please input range from 0~255!!");
const QString kPortWarning = QStringLiteral("Warning: Please input range from 0~65535!!");

// The conversion's error report for `text`, as described() lists it.
QString conversionReport(const QString &text)
{
    return QStringLiteral("report: ''%1'' is not a valid integer value.").arg(text);
}

// The log as "title: text" for message boxes and "report: text" for the
// application's error report, emptied by the call.
QStringList described(MessageLog &log)
{
    QStringList lines;
    for (const auto &message : std::as_const(log.messages)) {
        lines << (message.kind == platform::MessageKind::Error
                      ? QStringLiteral("report: ") + message.text
                      : message.title + QStringLiteral(": ") + message.text);
    }
    log.clear();
    return lines;
}

// An edit on screen as a user brings it there: its page reached with Next
// and, on the Wi-Fi page, a static address chosen, which enables the
// address edits.
QLineEdit *reachEdit(Wizard &wizard, const QString &name)
{
    auto *edit = reachControl<QLineEdit>(wizard, name);
    if (pageOfControl(name) == WizardPage::Wifi)
        pick(wizard->Wifi_Network_Mode_ComboBox, QStringLiteral("Static IP"));
    return edit;
}

// An edit on screen and emptied by code (which runs no guard), ready to type into.
QLineEdit *emptyEdit(Wizard &wizard, const QString &name)
{
    QLineEdit *edit = reachEdit(wizard, name);
    edit->clear();
    return edit;
}

// Deletes the text from its end with Backspace, one digit at a time.
void backspaceAll(QLineEdit *edit)
{
    edit->setFocus();
    edit->end(false);
    for (qsizetype n = edit->text().size(); n > 0; --n)
        QTest::keyClick(edit, Qt::Key_Backspace);
}

const QStringList kAddressRows[] = {
    {"VPN_IP0_Edit", "VPN_IP1_Edit", "VPN_IP2_Edit", "VPN_IP3_Edit"},
    {"SNMP_IP0_Edit", "SNMP_IP1_Edit", "SNMP_IP2_Edit", "SNMP_IP3_Edit"},
    {"Wifi_IP0_Edit", "Wifi_IP1_Edit", "Wifi_IP2_Edit", "Wifi_IP3_Edit"},
    {"Wifi_Mask_IP0_Edit", "Wifi_Mask_IP1_Edit", "Wifi_Mask_IP2_Edit", "Wifi_Mask_IP3_Edit"},
    {"Wifi_Gate_IP0_Edit", "Wifi_Gate_IP1_Edit", "Wifi_Gate_IP2_Edit", "Wifi_Gate_IP3_Edit"},
};
const QStringList kPortEdits = {"SMNP_Port_Edit", "Trap_Server_Port_Edit"};

using StartTexts = QMap<QString, QString>;

} // namespace

class GuardsTest : public QObject {
    Q_OBJECT
private slots:
    // The designed start texts, set as a page is built on its first showing,
    // and every change made by code run no guard.
    void startTextsAndCodeChangesRunNoGuard_data()
    {
        QTest::addColumn<QStringList>("guarded");  // the first has the focus
        QTest::addColumn<StartTexts>("starts");
        QTest::newRow("Wi-Fi") << (kAddressRows[2] + kAddressRows[3] + kAddressRows[4])
                               << StartTexts{{"Wifi_Mask_IP0_Edit", "255"}, {"Wifi_Mask_IP1_Edit", "255"},
                                             {"Wifi_Mask_IP2_Edit", "255"}, {"Wifi_Mask_IP3_Edit", "0"}};
        QTest::newRow("SNMP") << (kAddressRows[1] + kPortEdits)
                              << StartTexts{{"SMNP_Port_Edit", "161"}, {"Trap_Server_Port_Edit", "162"}};
        QTest::newRow("3G") << kAddressRows[0] << StartTexts{};
    }

    void startTextsAndCodeChangesRunNoGuard()
    {
        QFETCH(QStringList, guarded);
        QFETCH(StartTexts, starts);
        Wizard wizard;
        QLineEdit *focused = reachEdit(wizard, guarded.front());
        QCOMPARE(described(wizard.log), QStringList());
        for (auto start = starts.cbegin(); start != starts.cend(); ++start)
            QCOMPARE(control<QLineEdit>(wizard, start.key())->text(), start.value());
        QCOMPARE(wizard->OctetValue, 0);

        focused->setFocus();
        for (const QString &name : std::as_const(guarded)) {
            QLineEdit *edit = control<QLineEdit>(wizard, name);
            for (const char *text : {"192", "300", "99999999999", "", "x"})
                edit->setText(QString::fromLatin1(text));
        }
        QCOMPARE(described(wizard.log), QStringList());
        QCOMPARE(wizard->OctetValue, 0);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // Each octet's third digit 1, 9, 2 moves the focus to the next octet of
    // the same address, whose text is selected so that typing replaces it;
    // a fourth octet keeps the focus.
    void threeDigitsMoveToTheNextOctet_data()
    {
        QTest::addColumn<QString>("octet");
        QTest::addColumn<QString>("successor");
        for (const QStringList &row : kAddressRows) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                const QString successor = i + 1 < row.size() ? row[i + 1] : QString();
                QTest::addRow("%s", qPrintable(row[i])) << row[i] << successor;
            }
        }
    }

    void threeDigitsMoveToTheNextOctet()
    {
        QFETCH(QString, octet);
        QFETCH(QString, successor);
        Wizard wizard;
        QLineEdit *edit = emptyEdit(wizard, octet);
        QVERIFY(edit);
        QLineEdit *next = successor.isEmpty() ? nullptr : control<QLineEdit>(wizard, successor);
        if (next)
            next->setText("12");

        typeText(edit, "19");
        QCOMPARE(QApplication::focusWidget(), edit);
        typeText(edit, "2");
        QCOMPARE(edit->text(), "192");
        QCOMPARE(wizard->OctetValue, 192);
        QCOMPARE(described(wizard.log), QStringList());
        if (!next) {
            QCOMPARE(QApplication::focusWidget(), edit);
            return;
        }
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(next->selectedText(), "12");

        // Typing goes on in the next octet and replaces its text.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QCOMPARE(next->text(), "7");
        QCOMPARE(edit->text(), "192");
        QCOMPARE(described(wizard.log), QStringList());
    }

    // Values typed into one octet: the warning above 255, the focus step from
    // 100 to 255 (first to third octets only), nothing below 100.
    void typedOctet_data()
    {
        QTest::addColumn<QString>("octet");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("focusMoves");

        const QStringList none;
        QTest::newRow("25 stays") << "Wifi_IP0_Edit" << "25" << "25" << 25 << none << false;
        QTest::newRow("099 stays") << "VPN_IP1_Edit" << "099" << "099" << 99 << none << false;
        QTest::newRow("000 stays") << "SNMP_IP2_Edit" << "000" << "000" << 0 << none << false;
        QTest::newRow("100 moves") << "Wifi_Gate_IP0_Edit" << "100" << "100" << 100 << none << true;
        QTest::newRow("255 moves") << "Wifi_Mask_IP2_Edit" << "255" << "255" << 255 << none << true;
        QTest::newRow("300 warns once and stays")
            << "Wifi_IP0_Edit" << "300" << "300" << 300 << QStringList{kOctetWarning} << false;
        QTest::newRow("256 warns and stays")
            << "VPN_IP0_Edit" << "256" << "256" << 256 << QStringList{kOctetWarning} << false;
        QTest::newRow("255 in a fourth octet is quiet")
            << "Wifi_Mask_IP3_Edit" << "255" << "255" << 255 << none << false;
        QTest::newRow("999 in a fourth octet warns")
            << "SNMP_IP3_Edit" << "999" << "999" << 999 << QStringList{kOctetWarning} << false;
        QTest::newRow("typed non-digits are refused")
            << "Wifi_Gate_IP1_Edit" << "1a-+ 2x" << "12" << 12 << none << false;
    }

    void typedOctet()
    {
        QFETCH(QString, octet);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QStringList, messages);
        QFETCH(bool, focusMoves);
        Wizard wizard;
        QLineEdit *edit = emptyEdit(wizard, octet);
        QVERIFY(edit);

        typeText(edit, keys);
        QCOMPARE(described(wizard.log), messages);
        QCOMPARE(edit->text(), text);
        QCOMPARE(wizard->OctetValue, value);
        QCOMPARE(QApplication::focusWidget() != edit, focusMoves);
    }

    // Ports warn above 65535, at each further digit, and never move the
    // focus; the trap port has no length limit, so past 2147483647 the
    // conversion report takes the place of the warning.
    void typedPort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("65535 is quiet") << "SMNP_Port_Edit" << "65535" << 65535 << QStringList();
        QTest::newRow("65536 warns") << "SMNP_Port_Edit" << "65536" << 65536 << QStringList{kPortWarning};
        QTest::newRow("trap 162 is quiet") << "Trap_Server_Port_Edit" << "162" << 162 << QStringList();
        QTest::newRow("trap warns at each digit above 65535")
            << "Trap_Server_Port_Edit" << "655361" << 655361
            << QStringList{kPortWarning, kPortWarning};
        QTest::newRow("trap 2147483647 still warns")
            << "Trap_Server_Port_Edit" << "2147483647" << 2147483647
            << QStringList(5, kPortWarning);
        QTest::newRow("trap 2147483648 is reported")
            << "Trap_Server_Port_Edit" << "2147483648" << 214748364
            << QStringList(4, kPortWarning) + QStringList{conversionReport("2147483648")};
        QTest::newRow("trap further digits are reported")
            << "Trap_Server_Port_Edit" << "214748364799" << 2147483647
            << QStringList(5, kPortWarning)
                   + QStringList{conversionReport("21474836479"), conversionReport("214748364799")};
    }

    void typedPort()
    {
        QFETCH(QString, port);
        QFETCH(QString, keys);
        QFETCH(int, value);
        QFETCH(QStringList, messages);
        Wizard wizard;
        QLineEdit *edit = emptyEdit(wizard, port);
        QVERIFY(edit);

        typeText(edit, keys);
        QCOMPARE(described(wizard.log), messages);
        QCOMPARE(edit->text(), keys);
        QCOMPARE(wizard->OctetValue, value);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Deleting the last digit gives the conversion report for empty text,
    // not a warning; the empty text stays and the last number parsed is kept.
    void deletingTheLastDigit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("value");

        QTest::newRow("octet") << "VPN_IP2_Edit" << "47" << 4;
        QTest::newRow("fourth octet") << "Wifi_Gate_IP3_Edit" << "95" << 9;
        QTest::newRow("mask octet") << "Wifi_Mask_IP0_Edit" << "255" << 2;
        QTest::newRow("SNMP port") << "SMNP_Port_Edit" << "161" << 1;
        QTest::newRow("trap port") << "Trap_Server_Port_Edit" << "70000" << 7;
    }

    void deletingTheLastDigit()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(int, value);
        Wizard wizard;
        QLineEdit *edit = reachEdit(wizard, name);
        edit->setText(start);

        backspaceAll(edit);
        const QStringList report{conversionReport("")};
        QCOMPARE(report.front(), "report: '''' is not a valid integer value.");
        QCOMPARE(described(wizard.log), report);
        QCOMPARE(edit->text(), "");
        QCOMPARE(wizard->OctetValue, value);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Pasted text gets past the digits-only entry: non-digits reach the
    // conversion report and stay; a line break or a NUL cuts the pasted text,
    // and what remains is guarded like typed text.
    void pasted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("focusMoves");

        QTest::newRow("letters in an octet")
            << "VPN_IP0_Edit" << "abc" << "abc" << QStringList{conversionReport("abc")} << false;
        QTest::newRow("a letter after a three-digit octet's digits")
            << "Wifi_IP1_Edit" << "19x" << "19x" << QStringList{conversionReport("19x")} << false;
        QTest::newRow("blanks in the trap port")
            << "Trap_Server_Port_Edit" << "80 80" << "80 80" << QStringList{conversionReport("80 80")}
            << false;
        QTest::newRow("line break cut in a port")
            << "SMNP_Port_Edit" << "70000\r\n8" << "70000" << QStringList{kPortWarning} << false;
        QTest::newRow("a sign in an octet, as the step check reads it")
            << "SNMP_IP0_Edit" << "-1" << "-1" << QStringList{conversionReport("-1")} << false;
        QTest::newRow("a negative port warns of its range")
            << "SMNP_Port_Edit" << "-1" << "-1" << QStringList{kPortWarning} << false;
        QTest::newRow("a negative trap port warns of its range")
            << "Trap_Server_Port_Edit" << "-65536" << "-65536" << QStringList{kPortWarning} << false;
        QTest::newRow("a signed zero port is in range")
            << "SMNP_Port_Edit" << "-0" << "-0" << QStringList() << false;
        QTest::newRow("a plus sign in an octet")
            << "Wifi_Gate_IP2_Edit" << "+7" << "+7" << QStringList{conversionReport("+7")} << false;
        QTest::newRow("line break cut in an octet")
            << "Wifi_IP0_Edit" << "192\n168" << "192" << QStringList() << true;
        QTest::newRow("NUL cut in the SSID")
            << "Wifi_SSID_Edit" << QStringLiteral("ab\0cd") << "ab" << QStringList() << false;
        QTest::newRow("NUL cut in a port")
            << "SMNP_Port_Edit" << QStringLiteral("80\0" "90") << "80" << QStringList() << false;
    }

    void pasted()
    {
        QFETCH(QString, name);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        QFETCH(bool, focusMoves);
        Wizard wizard;
        QLineEdit *edit = emptyEdit(wizard, name);
        QVERIFY(edit);
        wizard->OctetValue = 42;

        pasteText(edit, pasted);
        QCOMPARE(edit->text(), text);
        QCOMPARE(described(wizard.log), messages);
        QCOMPARE(QApplication::focusWidget() != edit, focusMoves);
        if (messages.size() == 1 && messages.front().startsWith("report: "))
            QCOMPARE(wizard->OctetValue, 42);
    }
    // Command keys reach the digits-only edits although their key events may
    // carry the letter as text, and their changes are the user's: guarded.
    void commandKeysInDigitsOnlyEdits()
    {
        Wizard wizard;
        QLineEdit *port = reachEdit(wizard, "Trap_Server_Port_Edit");
        port->setFocus();

        QTest::keySequence(port, QKeySequence::SelectAll);
        QTest::keyClicks(port, "70000");
        QCOMPARE(port->text(), "70000");
        QCOMPARE(described(wizard.log), QStringList{kPortWarning});

        QTest::keySequence(port, QKeySequence::SelectAll);
        QTest::keySequence(port, QKeySequence::Cut);
        QCOMPARE(port->text(), "");
        QCOMPARE(described(wizard.log), QStringList{conversionReport("")});

        QTest::keySequence(port, QKeySequence::Undo);
        QCOMPARE(port->text(), "70000");
        QCOMPARE(described(wizard.log), QStringList{kPortWarning});
    }

    // Typing through an input method (composition, dead keys) admits digits
    // only, as typing key by key does, and the guard sees what got in.
    void inputMethodTypesDigitsOnly()
    {
        Wizard wizard;
        QLineEdit *octet = emptyEdit(wizard, "Wifi_IP0_Edit");
        QVERIFY(octet);
        octet->setFocus();
        const auto compose = [octet](const QString &committed) {
            QInputMethodEvent event;
            event.setCommitString(committed);
            QApplication::sendEvent(octet, &event);
        };

        compose(QStringLiteral("1x\u00e99\uff11 "));
        QCOMPARE(octet->text(), "19");
        compose(QStringLiteral("a"));
        QCOMPARE(octet->text(), "19");
        QCOMPARE(described(wizard.log), QStringList());
        compose(QStringLiteral("2"));
        QCOMPARE(octet->text(), "192");
        QCOMPARE(QApplication::focusWidget(), wizard->Wifi_IP1_Edit);
    }
};

QTEST_MAIN(GuardsTest)
#include "tst_guards.moc"
