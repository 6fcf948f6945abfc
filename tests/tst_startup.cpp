// The window as a new user first sees it: one tab, Back hidden, every list
// filled with nothing chosen, the designed texts, limits and fonts.
#include "testsupport.h"

#include "core/choices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {
void showPage(Wizard &wizard, QWidget *sheet)
{
    QTabWidget *pages = wizard->PageControl;
    pages->setTabVisible(pages->indexOf(sheet), true);
    pages->setCurrentWidget(sheet);
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void firstStepState()
    {
        Wizard wizard;
        QCOMPARE(wizard.visibleTabs(), QStringList{"System_sheet"});
        QCOMPARE(wizard.currentPage(), "System_sheet");
        QVERIFY(!wizard->Back_btn->isVisible());
        QVERIFY(wizard->Next_btn->isVisible());
        QCOMPARE(wizard->Next_btn->text(), "Next");
        QCOMPARE(wizard->CurrentStep, 1);
        QCOMPARE(wizard->ConfigSaved, 0);
        QVERIFY(wizard->ConfigFile == nullptr);
        // Stored at 220, moved up at start so that it covers the offline-charge row.
        QCOMPARE(wizard->System_Max_Charging_GroupBox->y(), 180);
        QVERIFY(wizard->Offline_Charge_ComboBox->isVisible());  // covered, not hidden
        QVERIFY(wizard->Offline_Charge_ComboBox->isEnabled());
        QVERIFY(wizard.log.messages.isEmpty());
    }

    void theCoveredRowCannotBeClicked()
    {
        Wizard wizard;
        const QPoint rowCentre = wizard->Offline_Charge_ComboBox->geometry().center();
        QCOMPARE(wizard->System_sheet->childAt(rowCentre)->objectName(),
                 "System_Max_Charging_GroupBox");
    }

    void everyListFilledNothingChosen_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("comm") << "Comm_IF_ComboBox" << optionTexts(Comm_IF_Items) << false;
        QTest::newRow("rfid") << "RFID_ComboBox" << optionTexts(Yes_No_Items) << true;
        QTest::newRow("auth") << "Auth_Mode_ComboBox" << optionTexts(Auth_Mode_Items) << false;
        QTest::newRow("offline") << "Offline_Charge_ComboBox" << optionTexts(Offline_Charge_Items) << true;
        QTest::newRow("current") << "Max_Current_ComboBox" << optionTexts(Max_Current_Items) << false;
        QTest::newRow("time") << "Max_Time_ComboBox" << optionTexts(Max_Time_Items) << false;
        QTest::newRow("local list") << "OCPP_Local_List_ComboBox" << optionTexts(Disable_Enable_Items) << true;
        QTest::newRow("policy") << "OCPP_Offline_Policy_ComboBox" << optionTexts(Offline_Policy_Items) << true;
        QTest::newRow("security") << "OCPP_http_security_ComboBox" << optionTexts(OCPP_Security_Items) << true;
        QTest::newRow("ip mode") << "Wifi_Network_Mode_ComboBox" << optionTexts(IP_Mode_Items) << true;
        QTest::newRow("protocol") << "Wifi_Protocol_ComboBox" << optionTexts(Wifi_Protocol_Items) << true;
        QTest::newRow("encryption") << "Wifi_Encryption_ComboBox" << optionTexts(Wifi_Encryption_Items) << true;
        QTest::newRow("wifi auth") << "Wifi_Auth_ComboBox" << optionTexts(Wifi_Auth_Items) << true;
    }
    void everyListFilledNothingChosen()
    {
        QFETCH(QString, combo);
        QFETCH(QStringList, items);
        Wizard wizard;
        auto *box = wizard->findChild<QComboBox *>(combo);
        QVERIFY(box);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        QCOMPARE(listed, items);
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
        QVERIFY(box->isEditable());
        QTEST(box->isEnabled(), "enabled");
    }

    void wifiAddressEditsStartDisabled()
    {
        Wizard wizard;
        for (QLineEdit *edit : wizard->WifiAddressEdits())
            QVERIFY2(!edit->isEnabled(), qPrintable(edit->objectName()));
        QCOMPARE(wizard->Wifi_Mask_IP0_Edit->text(), "255");
        QCOMPARE(wizard->Wifi_Mask_IP3_Edit->text(), "0");
    }

    void designedTexts()
    {
        Wizard wizard;
        QCOMPARE(wizard->windowTitle(), "Oskel Configuration Wizard");
        QCOMPARE(wizard->OCPP_Charge_Box_ID_Edit->text(), "Norvo Charging Station");
        QCOMPARE(wizard->OCPP_Charge_Point_Mode_Edit->text(), "Norvo Charging Station");
        QCOMPARE(wizard->OCPP_TimeOut_Edit->text(), "60");
        QCOMPARE(wizard->SMNP_Port_Edit->text(), "161");
        QCOMPARE(wizard->Trap_Server_Port_Edit->text(), "162");
        QCOMPARE(wizard->Label2->text(),
                 "Oskel configuration setting is finished, please press \"Save Configuration File\" "
                 "button to generate configuration file. And press \"Done\" button to exit the program");
        QCOMPARE(wizard->Save_btn->text(), "Save configuration file");
        QCOMPARE(wizard->Default_CheckBox->text(), "Reset to default setting");
        QVERIFY(!wizard->Back_btn->isDefault() && !wizard->Next_btn->isDefault());
        QVERIFY(!wizard->Back_btn->autoDefault() && !wizard->Next_btn->autoDefault());
    }

    void fixedSizeDialogFrame()
    {
        Wizard wizard;
        QCOMPARE(wizard->size(), QSize(509, 557));
        QCOMPARE(wizard->minimumSize(), QSize(509, 557));
        QCOMPARE(wizard->maximumSize(), QSize(509, 557));
        const Qt::WindowFlags flags = wizard->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(wizard->PageControl->geometry(), QRect(0, 0, 510, 520));
    }

    void fontsInPixels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("window") << "Form1" << "Tahoma" << 11;
        QTest::newRow("page control") << "PageControl" << "Times New Roman" << 19;
        QTest::newRow("inherits page font") << "Network_IF_CheckBox" << "Times New Roman" << 19;
        QTest::newRow("names page font") << "Default_CheckBox" << "Times New Roman" << 19;
        QTest::newRow("row label") << "Label3" << "Tahoma" << 16;
        QTest::newRow("combo") << "RFID_ComboBox" << "Tahoma" << 16;
        QTest::newRow("edit") << "VPN_IP0_Edit" << "Tahoma" << 16;
        QTest::newRow("max box") << "Max_Charger_Current_CheckBox" << "Tahoma" << 16;
        QTest::newRow("next") << "Next_btn" << "Tahoma" << 16;
        QTest::newRow("save") << "Save_btn" << "Tahoma" << 19;
        QTest::newRow("dot") << "VPN_Dot0_Label" << "Times New Roman" << 19;
    }
    void fontsInPixels()
    {
        QFETCH(QString, control);
        Wizard wizard;
        QWidget *widget = control == "Form1" ? wizard.form.get() : wizard->findChild<QWidget *>(control);
        QVERIFY(widget);
        QTEST(widget->font().family(), "family");
        QTEST(widget->font().pixelSize(), "pixels");
    }

    void typingStopsAtTheLimit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString forty(40, u'x');
        QTest::newRow("octet: three digits") << "VPN_IP0_Edit" << "12345" << "123";
        QTest::newRow("octet: digits only") << "SNMP_IP2_Edit" << "1a-2 " << "12";
        QTest::newRow("snmp port: five digits") << "SMNP_Port_Edit" << "9876543" << "16198";
        QTest::newRow("trap port: no limit") << "Trap_Server_Port_Edit" << "123456789012" << "162123456789012";
        QTest::newRow("timeout: digits only, no limit") << "OCPP_TimeOut_Edit" << "0x12345678" << "60012345678";
        QTest::newRow("vpn name: 8") << "VPN_Name_Edit" << "abcdefghij" << "abcdefgh";
        QTest::newRow("vpn password: 8") << "VPN_PWD_Edit" << "secret-word" << "secret-w";
        QTest::newRow("vpn psk: 16") << "VPN_PSK_Edit" << "0123456789abcdefXYZ" << "0123456789abcdef";
        QTest::newRow("operator: 32") << "Network_3G_Operator_Edit" << forty << QString(32, u'x');
        QTest::newRow("user id: 32, letters too") << "OCPP_User_ID_Edit" << forty << QString(32, u'x');
        QTest::newRow("ssid: 32") << "Wifi_SSID_Edit" << forty << QString(32, u'x');
        QTest::newRow("wep key: no limit") << "Wifi_WEP_Key_Edit" << forty << forty;
    }
    void typingStopsAtTheLimit()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        Wizard wizard;
        auto *field = wizard->findChild<QLineEdit *>(edit);
        QVERIFY(field);
        QWidget *sheet = field;
        while (sheet->parentWidget() && !sheet->objectName().endsWith("sheet")
               && !sheet->objectName().endsWith("TabSheet"))
            sheet = sheet->parentWidget();
        showPage(wizard, sheet);
        // The WEP key panel is parked out of sight until its security type is chosen.
        wizard->Wifi_WEP_Key_Panel->move(10, 82);
        field->setCursorPosition(int(field->text().size()));
        typeText(field, typed);
        QTEST(field->text(), "kept");
    }

    void theUrlStopsAt255()
    {
        Wizard wizard;
        showPage(wizard, wizard->Auth_OCPP_sheet);
        typeText(wizard->OCPP_Server_URL_Edit, QString(260, u'u'));
        QCOMPARE(wizard->OCPP_Server_URL_Edit->text().size(), 255);
    }

    void secretsAreMasked()
    {
        Wizard wizard;
        for (QLineEdit *secret :
             {wizard->VPN_PWD_Edit, wizard->VPN_PSK_Edit, wizard->Wifi_PWD_Edit, wizard->Wifi_WEP_Key_Edit})
            QCOMPARE(secret->echoMode(), QLineEdit::Password);
        for (QLineEdit *plain : {wizard->VPN_Name_Edit, wizard->Wifi_SSID_Edit, wizard->OCPP_User_ID_Edit})
            QCOMPARE(plain->echoMode(), QLineEdit::Normal);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
