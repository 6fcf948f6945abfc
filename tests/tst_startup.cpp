// The window as a new user first sees it: one tab, Back hidden, every list
// filled with nothing chosen, the designed texts, limits and fonts.
#include "wizard_actions.h"

#include "core/choices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Compares a newly built window with literal expected values: texts, geometry, fonts, list
// contents, input limits and masking. Each test builds its own Wizard, so no choice or typed text
// carries over from one test or data row to the next. Tests of controls beyond the System page get
// there through reachPage or reachControl, which make the choices of a route and click Next. Those
// helpers fill the pages on the way but leave the target page untouched, so its starting state can
// still be read. The macro lets QVariant hold a WizardPage, as the page columns of the data tables
// need.
Q_DECLARE_METATYPE(WizardPage)

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void firstStepState()
    {
        Wizard wizard;
        QCOMPARE(wizard.visibleTabs(), QStringList{"System_sheet"});
        QCOMPARE(wizard.currentPage(), "System_sheet");
        // isVisible() is false for all controls of a window that is not shown, so this check means
        // something only together with the next one, which proves that the window is up.
        QVERIFY(!wizard->Back_btn->isVisible());
        QVERIFY(wizard->Next_btn->isVisible());
        QCOMPARE(wizard->Next_btn->text(), "Next");
        QCOMPARE(wizard->CurrentStep, 1);
        QCOMPARE(wizard->ConfigSaved, 0);
        QVERIFY(wizard->ConfigFile == nullptr);
        // Stored at 220, moved up at start so that it covers the offline-charge row.
        QCOMPARE(wizard->System_Max_Charging_GroupBox->y(), 180);
        // isVisible() takes no account of siblings stacked above a control, so the row reports
        // true although the group box lies over it.
        QVERIFY(wizard->Offline_Charge_ComboBox->isVisible());  // covered, not hidden
        QVERIFY(wizard->Offline_Charge_ComboBox->isEnabled());
        QVERIFY(wizard.log.messages.isEmpty());
    }

    void theCoveredRowCannotBeClicked()
    {
        Wizard wizard;
        // geometry() is in the parent's coordinates and childAt() expects those of System_sheet,
        // so the two agree only while the combo box is a direct child of that sheet.
        const QPoint rowCentre = wizard->Offline_Charge_ComboBox->geometry().center();
        // childAt() returns the innermost visible child at the point. Getting the group box itself
        // means that none of its own controls lies there either, so a click on the row's centre
        // cannot land on one of them.
        QCOMPARE(wizard->System_sheet->childAt(rowCentre)->objectName(),
                 "System_Max_Charging_GroupBox");
    }

    void everyListFilledNothingChosen_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("enabled");
        // The expected texts come from the tables of core/choices.h, so a reworded option needs no
        // change here; what is tested is that the list shows its table completely and in order.
        // This list starts disabled, and chooseOnSystemPage clicks Network_IF_CheckBox before it
        // picks from it.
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
        // For a list on a later page this walks the wizard there first and stops before fillPage
        // would pick anything on that page, so the checks below still see an unused list.
        auto *box = reachControl<QComboBox>(wizard, combo);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        QCOMPARE(listed, items);
        QCOMPARE(box->currentIndex(), -1);
        // In an editable combo box currentText() is the text of its edit field, which can hold
        // something even at index -1, so both are checked.
        QCOMPARE(box->currentText(), QString());
        QVERIFY(box->isEditable());
        QTEST(box->isEnabled(), "enabled");
    }

    void wifiAddressEditsStartDisabled()
    {
        Wizard wizard;
        // The Wi-Fi page is reached but not filled, so no IP mode has been picked when the edits
        // are examined.
        reachPage(wizard, WizardPage::Wifi);
        for (QLineEdit *edit : wizard->WifiAddressEdits())
            QVERIFY2(!edit->isEnabled(), qPrintable(edit->objectName()));
        // The mask octets carry preset texts even while their edits are disabled.
        QCOMPARE(wizard->Wifi_Mask_IP0_Edit->text(), "255");
        QCOMPARE(wizard->Wifi_Mask_IP3_Edit->text(), "0");
    }

    void designedTexts()
    {
        Wizard wizard;
        QCOMPARE(wizard->windowTitle(), "Oskel Configuration Wizard");
        QCOMPARE(wizard->Default_CheckBox->text(), "Reset to default setting");
        // In a QDialog, Enter presses the default button, and an auto-default button takes that
        // role when it gets the focus. Both properties therefore have to be off for Enter to leave
        // the two buttons alone.
        QVERIFY(!wizard->Back_btn->isDefault() && !wizard->Next_btn->isDefault());
        QVERIFY(!wizard->Back_btn->autoDefault() && !wizard->Next_btn->autoDefault());
    }

    // What the other pages show when first reached.
    void designedTextsOfThePages_data()
    {
        QTest::addColumn<WizardPage>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("charge box ID") << WizardPage::Ocpp << "OCPP_Charge_Box_ID_Edit" << "Norvo Charging Station";
        QTest::newRow("charge point model")
            << WizardPage::Ocpp << "OCPP_Charge_Point_Mode_Edit" << "Norvo Charging Station";
        QTest::newRow("timeout") << WizardPage::Ocpp << "OCPP_TimeOut_Edit" << "60";
        QTest::newRow("SNMP port") << WizardPage::Snmp << "SMNP_Port_Edit" << "161";
        QTest::newRow("trap port") << WizardPage::Snmp << "Trap_Server_Port_Edit" << "162";
        QTest::newRow("Finish text")
            << WizardPage::Finish << "Label2"
            << "Oskel configuration setting is finished, please press \"Save Configuration File\" "
               "button to generate configuration file. And press \"Done\" button to exit the program";
        QTest::newRow("Save") << WizardPage::Finish << "Save_btn" << "Save configuration file";
    }

    void designedTextsOfThePages()
    {
        QFETCH(WizardPage, page);
        QFETCH(QString, control);
        Wizard wizard;
        reachPage(wizard, page);
        // The leading :: is needed because the fetched local variable named control hides the
        // function template. Reading the text as a property lets one line serve edits, labels and
        // buttons; a control without such a property would give an empty string and fail the row.
        QTEST(::control<QWidget>(wizard, control)->property("text").toString(), "text");
    }

    // A wrapping label shows all of its text: its box is as tall as the text
    // needs in the page font, and lies inside the group around it.
    void wrappedTextFitsItsBox_data()
    {
        QTest::addColumn<WizardPage>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("designed");
        QTest::newRow("Finish page") << WizardPage::Finish << "Label2" << QRect(10, 20, 440, 88);
        QTest::newRow("System page") << WizardPage::System << "Label6" << QRect(17, 20, 450, 60);
    }

    void wrappedTextFitsItsBox()
    {
        QFETCH(QString, label);
        QFETCH(QRect, designed);
        QFETCH(WizardPage, page);
        Wizard wizard;
        reachPage(wizard, page);
        const auto *text = wizard->findChild<QLabel *>(label);
        QVERIFY(text && text->wordWrap());
        // The exact geometry is pinned first, so the next check cannot be satisfied by a label
        // that was simply made larger.
        QCOMPARE(text->geometry(), designed);
        // heightForWidth() gives the height the wrapped text needs at the present width. On the
        // Finish page, text wrapped at 440 pixels may need at most 88.
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
                 qPrintable(QStringLiteral("needs %1 px").arg(text->heightForWidth(text->width()))));
        // Both rectangles are in the parent's coordinates. The Finish label at (10, 20) with size
        // 440 by 88 needs a parent at least 450 wide and 108 high.
        QVERIFY(text->parentWidget()->rect().contains(text->geometry()));
    }

    void fixedSizeDialogFrame()
    {
        Wizard wizard;
        QCOMPARE(wizard->size(), QSize(509, 557));
        // Equal minimum and maximum sizes are what keep the window from being resized; size()
        // alone would not show that.
        QCOMPARE(wizard->minimumSize(), QSize(509, 557));
        QCOMPARE(wizard->maximumSize(), QSize(509, 557));
        const Qt::WindowFlags flags = wizard->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // The page control is one pixel wider than the 509 pixel window and ends 37 pixels above
        // its lower edge (557 - 520).
        QCOMPARE(wizard->PageControl->geometry(), QRect(0, 0, 510, 520));
    }

    void fontsInPixels_data()
    {
        QTest::addColumn<WizardPage>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        const WizardPage system = WizardPage::System;
        QTest::newRow("window") << system << "Form1" << "Tahoma" << 11;
        QTest::newRow("page control") << system << "PageControl" << "Times New Roman" << 19;
        QTest::newRow("inherits page font") << system << "Network_IF_CheckBox" << "Times New Roman" << 19;
        QTest::newRow("names page font") << system << "Default_CheckBox" << "Times New Roman" << 19;
        QTest::newRow("row label") << system << "Label3" << "Tahoma" << 16;
        QTest::newRow("combo") << system << "RFID_ComboBox" << "Tahoma" << 16;
        QTest::newRow("edit") << WizardPage::ThreeG << "VPN_IP0_Edit" << "Tahoma" << 16;
        QTest::newRow("max box") << system << "Max_Charger_Current_CheckBox" << "Tahoma" << 16;
        QTest::newRow("next") << system << "Next_btn" << "Tahoma" << 16;
        QTest::newRow("save") << WizardPage::Finish << "Save_btn" << "Tahoma" << 19;
        QTest::newRow("dot") << WizardPage::ThreeG << "VPN_Dot0_Label" << "Times New Roman" << 19;
    }
    void fontsInPixels()
    {
        QFETCH(WizardPage, page);
        QFETCH(QString, control);
        Wizard wizard;
        reachPage(wizard, page);
        // findChild() searches only below the form and never returns the form itself, so the row
        // named Form1 has to take the window directly.
        QWidget *widget = control == "Form1" ? wizard.form.get() : wizard->findChild<QWidget *>(control);
        QVERIFY(widget);
        // family() returns the family asked for, not the one the system substitutes, so the row
        // passes on a machine without that font.
        QTEST(widget->font().family(), "family");
        // pixelSize() is -1 for a font set in points, so this also fails if a size is given in the
        // wrong unit.
        QTEST(widget->font().pixelSize(), "pixels");
    }

    void typingStopsAtTheLimit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString forty(40, u'x');
        QTest::newRow("octet: three digits") << "VPN_IP0_Edit" << "12345" << "123";
        // The letter, the dash and the space are refused one by one while the digits around them
        // are kept, which leaves 12.
        QTest::newRow("octet: digits only") << "SNMP_IP2_Edit" << "1a-2 " << "12";
        // The edit starts with 161, so a limit of five leaves room for just the first two typed
        // digits, 9 and 8.
        QTest::newRow("snmp port: five digits") << "SMNP_Port_Edit" << "9876543" << "16198";
        QTest::newRow("trap port: no limit") << "Trap_Server_Port_Edit" << "123456789012" << "162123456789012";
        // Typing goes on after the preset 60: the 0 is kept, the x refused and the eight digits
        // follow, giving 60012345678.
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
        auto *field = reachControl<QLineEdit>(wizard, edit);
        // The WEP key panel is parked out of sight until its security type is chosen.
        if (edit == u"Wifi_WEP_Key_Edit")
            pick(wizard->Wifi_Protocol_ComboBox, QStringLiteral("WEP"));
        // The kept texts of the preset fields assume typing at the end; with the cursor elsewhere
        // the digits would mix differently with the preset.
        field->setCursorPosition(int(field->text().size()));
        // enterText would not do here: it clears the preset first and pastes text that a
        // digits-only edit refuses from the keyboard.
        typeText(field, typed);
        QTEST(field->text(), "kept");
    }

    void theUrlStopsAt255()
    {
        Wizard wizard;
        reachPage(wizard, WizardPage::Ocpp);
        // Of the 260 characters typed, the last five must be dropped.
        typeText(wizard->OCPP_Server_URL_Edit, QString(260, u'u'));
        QCOMPARE(wizard->OCPP_Server_URL_Edit->text().size(), 255);
    }

    void secretsAreMasked_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("masked");
        for (const char *secret : {"VPN_PWD_Edit", "VPN_PSK_Edit", "Wifi_PWD_Edit", "Wifi_WEP_Key_Edit"})
            QTest::newRow(secret) << secret << true;
        // The plain rows make the test fail if masking were applied to all edits alike.
        for (const char *plain : {"VPN_Name_Edit", "Wifi_SSID_Edit", "OCPP_User_ID_Edit"})
            QTest::newRow(plain) << plain << false;
    }

    void secretsAreMasked()
    {
        QFETCH(QString, edit);
        QFETCH(bool, masked);
        Wizard wizard;
        QCOMPARE(reachControl<QLineEdit>(wizard, edit)->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that include its meta-object code would be missing at link time.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
