// Step navigation as the user meets it: the routes Next takes from the
// System page's choices and Back retraces, the one page shown at each step,
// the buttons' captions and visibility, the focus on entering a page, and
// Done waiting for a saved file.
#include "wizard_actions.h"

#include <QApplication>

namespace {

const QString kSystem = QStringLiteral("System_sheet");
const QString kWifi = QStringLiteral("Network_Wifi_TabSheet");
const QString k3G = QStringLiteral("Network_3G_sheet");
const QString kOcpp = QStringLiteral("Auth_OCPP_sheet");
const QString kSnmp = QStringLiteral("Auth_SNMP_sheet");
const QString kFinish = QStringLiteral("End_TabSheet");

int stepShowing(const QString &page)
{
    if (page == kSystem)
        return 1;
    if (page == kWifi || page == k3G)
        return 2;
    if (page == kOcpp || page == kSnmp)
        return 3;
    return 4;
}

// Exactly one tab, the page on display, and the buttons of its step.
void expectShown(const Wizard &wizard, const QString &page)
{
    QCOMPARE(wizard.visibleTabs(), QStringList{page});
    QCOMPARE(wizard.currentPage(), page);
    QCOMPARE(wizard->CurrentStep, stepShowing(page));
    QCOMPARE(wizard->Next_btn->text(), page == kFinish ? QStringLiteral("Done") : QStringLiteral("Next"));
    QVERIFY(wizard->Next_btn->isVisible());
    QCOMPARE(wizard->Back_btn->isVisible(), page != kSystem);
    // Save is built with the Finish page, on its first showing.
    QCOMPARE(wizard->Save_btn && wizard->Save_btn->isVisible(), page == kFinish);
}

// Entering the 3G or the SNMP page puts the focus in its first field; the
// Wi-Fi and OCPP pages leave it on the button that was pressed.
void expectFocusOnEntering(const Wizard &wizard, const QString &page, QWidget *pressed)
{
    if (page == k3G)
        QCOMPARE(wizard->focusWidget(), wizard->Network_3G_Operator_Edit);
    else if (page == kSnmp)
        QCOMPARE(wizard->focusWidget(), wizard->SMNP_Port_Edit);
    else if (page == kWifi || page == kOcpp)
        QCOMPARE(wizard->focusWidget(), pressed);
}

// A button pressed from the keyboard: focus on it, then Space.
void press(QAbstractButton *button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

void reachFinish(Wizard &wizard, const SystemChoices &choices)
{
    chooseOnSystemPage(wizard, choices);
    while (wizard.currentPage() != kFinish && !QTest::currentTestFailed()) {
        fillPage(wizard);
        click(wizard->Next_btn);
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }
}

} // namespace

Q_DECLARE_METATYPE(SystemChoices)

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void routes_data()
    {
        QTest::addColumn<SystemChoices>("choices");
        QTest::addColumn<QStringList>("pages");

        // "Reset to default setting" goes straight to Finish without the
        // System check (no RFID choice would fail it), whatever else is chosen.
        QTest::newRow("reset, nothing chosen")
            << SystemChoices{"", "", "", true} << QStringList{kSystem, kFinish};
        QTest::newRow("reset, network and backend chosen")
            << SystemChoices{"Yes", "Wi-Fi", "SNMP backend", true} << QStringList{kSystem, kFinish};
        QTest::newRow("neither network nor authentication")
            << SystemChoices{"No", "", ""} << QStringList{kSystem, kFinish};
        QTest::newRow("authentication by RFID card")
            << SystemChoices{"Yes", "", "RFID card"} << QStringList{kSystem, kFinish};
        QTest::newRow("no authentication")
            << SystemChoices{"No", "", "No authentication"} << QStringList{kSystem, kFinish};
        QTest::newRow("SNMP backend only")
            << SystemChoices{"Yes", "", "SNMP backend"} << QStringList{kSystem, kSnmp, kFinish};
        QTest::newRow("OCPP backend only")
            << SystemChoices{"No", "", "OCPP backend"} << QStringList{kSystem, kOcpp, kFinish};
        QTest::newRow("Wi-Fi only")
            << SystemChoices{"No", "Wi-Fi", ""} << QStringList{kSystem, kWifi, kFinish};
        QTest::newRow("3G with RFID card")
            << SystemChoices{"Yes", "3G", "RFID card"} << QStringList{kSystem, k3G, kFinish};
        QTest::newRow("Wi-Fi and SNMP")
            << SystemChoices{"No", "Wi-Fi", "SNMP backend"}
            << QStringList{kSystem, kWifi, kSnmp, kFinish};
        QTest::newRow("3G and OCPP")
            << SystemChoices{"Yes", "3G", "OCPP backend"} << QStringList{kSystem, k3G, kOcpp, kFinish};
        QTest::newRow("Wi-Fi and OCPP")
            << SystemChoices{"No", "Wi-Fi", "OCPP backend"}
            << QStringList{kSystem, kWifi, kOcpp, kFinish};
        QTest::newRow("3G and SNMP")
            << SystemChoices{"No", "3G", "SNMP backend"} << QStringList{kSystem, k3G, kSnmp, kFinish};
    }

    // Next walks the route, Back walks it back, page by page.
    void routes()
    {
        QFETCH(SystemChoices, choices);
        QFETCH(QStringList, pages);

        Wizard wizard;
        chooseOnSystemPage(wizard, choices);
        expectShown(wizard, pages.front());
        for (qsizetype i = 1; i < pages.size(); ++i) {
            fillPage(wizard);
            click(wizard->Next_btn);
            expectShown(wizard, pages[i]);
            expectFocusOnEntering(wizard, pages[i], wizard->Next_btn);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(shownMessages(wizard.log), QStringList());
        for (qsizetype i = pages.size() - 2; i >= 0; --i) {
            click(wizard->Back_btn);
            expectShown(wizard, pages[i]);
            expectFocusOnEntering(wizard, pages[i], wizard->Back_btn);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    // Done before a save warns and stays, as often as it is pressed; once
    // the file is saved it closes the window.
    void doneWaitsForSave()
    {
        Wizard wizard;
        reachFinish(wizard, {"No", "", ""});
        for (int press = 0; press < 2; ++press) {
            click(wizard->Next_btn);
            QCOMPARE(shownMessages(wizard.log),
                     QStringList{"Warning: Please Save Configuration file!!"});
            wizard.log.clear();
            expectShown(wizard, kFinish);
            QVERIFY(wizard->isVisible());
        }
        wizard->ConfigSaved = 1;  // stands for a successful Save
        click(wizard->Next_btn);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    // Back forgets the save: Done warns again until the file is saved anew.
    void backForgetsSave()
    {
        Wizard wizard;
        reachFinish(wizard, {"Yes", "", "SNMP backend"});
        wizard->ConfigSaved = 1;  // stands for a successful Save
        click(wizard->Back_btn);
        QCOMPARE(wizard->ConfigSaved, 0);
        expectShown(wizard, kSnmp);
        click(wizard->Next_btn);
        expectShown(wizard, kFinish);
        QCOMPARE(shownMessages(wizard.log), QStringList());

        click(wizard->Next_btn);
        QCOMPARE(shownMessages(wizard.log), QStringList{"Warning: Please Save Configuration file!!"});
        QVERIFY(wizard->isVisible());
        wizard.log.clear();

        wizard->ConfigSaved = 1;  // stands for saving anew
        click(wizard->Next_btn);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    // The longest route with the keyboard alone: choices typed, check boxes
    // and buttons pressed with Space.
    void keyboardOnly()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        typeText(form.RFID_ComboBox, "Yes");
        press(form.Network_IF_CheckBox);
        typeText(form.Comm_IF_ComboBox, "Wi-Fi");
        press(form.Auth_Mode_CheckBox);
        typeText(form.Auth_Mode_ComboBox, "SNMP backend");
        typeText(form.Offline_Charge_ComboBox, "Allowed");
        press(form.Next_btn);
        expectShown(wizard, kWifi);

        typeText(form.Wifi_Network_Mode_ComboBox, "DHCP");
        typeText(form.Wifi_Protocol_ComboBox, "WEP");
        QVERIFY(form.Wifi_WEP_Key_Panel->isVisible());
        typeText(form.Wifi_SSID_Edit, "Depot");
        typeText(form.Wifi_WEP_Key_Edit, "0123456789");
        press(form.Next_btn);
        expectShown(wizard, kSnmp);

        // The focus is in the SNMP port field: the user tabs on to the address.
        QCOMPARE(QApplication::focusWidget(), form.SMNP_Port_Edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.SNMP_IP0_Edit);
        for (QLineEdit *octet : {form.SNMP_IP0_Edit, form.SNMP_IP1_Edit, form.SNMP_IP2_Edit,
                                 form.SNMP_IP3_Edit})
            typeText(octet, "10");
        press(form.Next_btn);
        expectShown(wizard, kFinish);
        QCOMPARE(shownMessages(wizard.log), QStringList());

        press(form.Back_btn);
        expectShown(wizard, kSnmp);
        press(form.Back_btn);
        expectShown(wizard, kWifi);
        press(form.Back_btn);
        expectShown(wizard, kSystem);
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
