// Dependent controls as the user meets them: what clicking a check box or
// picking an item enables, disables, shows, hides, moves or refills.
#include "wizard_actions.h"

#include <functional>

namespace {

using Action = std::function<void(Wizard &)>;

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

const QStringList kAllModes{"RFID card", "SNMP backend", "No authentication", "OCPP backend"};
const QStringList kModesWithoutRfid{"SNMP backend", "No authentication", "OCPP backend"};

// The offline charge row is covered by the Max charging group (top 180) or
// lies open above it (top 220); its own controls are never hidden.
void expectOfflineRow(const TForm1 &form, bool shown)
{
    QCOMPARE(form.System_Max_Charging_GroupBox->pos(), QPoint(10, shown ? 220 : 180));
    QVERIFY(!form.Label5->isHidden());
    QVERIFY(!form.Offline_Charge_ComboBox->isHidden());
    QCOMPARE(seenOnSystemPage(form, form.Label5), shown);
    QCOMPARE(seenOnSystemPage(form, form.Offline_Charge_ComboBox), shown);
}

// The five combo boxes of the System page that follow a check box or a backend.
QStringList enabledSystemCombos(const TForm1 &form)
{
    QStringList names;
    for (const QComboBox *combo : {form.Comm_IF_ComboBox, form.Auth_Mode_ComboBox,
                                   form.Max_Current_ComboBox, form.Max_Time_ComboBox,
                                   form.Offline_Charge_ComboBox}) {
        if (combo->isEnabled())
            names << combo->objectName();
    }
    return names;
}

void enterWifiPage(Wizard &wizard)
{
    chooseOnSystemPage(wizard, {"No", "Wi-Fi", ""});
    click(wizard->Next_btn);
    QCOMPARE(wizard.currentPage(), QStringLiteral("Network_Wifi_TabSheet"));
}

struct WifiPageState {
    bool addressShown;
    bool securityShown;
    bool wepShown;
    bool optionShown;
};

void expectWifiPage(const TForm1 &form, const WifiPageState &state)
{
    QCOMPARE(form.Wifi_IP_Setting_GroupBox->isVisible(), state.addressShown);
    QCOMPARE(form.WiFI_Setting_GroupBox->pos(), QPoint(10, state.addressShown ? 142 : 42));
    for (const QLineEdit *edit : form.WifiAddressEdits())
        QCOMPARE(edit->isEnabled(), state.addressShown);
    QCOMPARE(form.Wifi_Security_Panel->isVisible(), state.securityShown);
    QCOMPARE(form.Wifi_WEP_Key_Panel->isVisible(), state.wepShown);
    QCOMPARE(form.Wifi_Option_GroupBox->isVisible(), state.optionShown);
    // The panel shown takes the one place inside the settings group.
    if (state.securityShown)
        QCOMPARE(form.Wifi_Security_Panel->pos(), QPoint(10, 82));
    if (state.wepShown)
        QCOMPARE(form.Wifi_WEP_Key_Panel->pos(), QPoint(10, 82));
}

} // namespace

Q_DECLARE_METATYPE(Action)

class DependentControlsTest : public QObject {
    Q_OBJECT
private slots:
    // Only "SNMP backend" and "OCPP backend" open the offline charge row, in
    // either list; the RFID choice decides which list the index reads.
    void offlineRowByMode_data()
    {
        QTest::addColumn<QString>("rfid");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Yes, RFID card") << "Yes" << "RFID card" << false;
        QTest::newRow("Yes, SNMP backend") << "Yes" << "SNMP backend" << true;
        QTest::newRow("Yes, No authentication") << "Yes" << "No authentication" << false;
        QTest::newRow("Yes, OCPP backend") << "Yes" << "OCPP backend" << true;
        QTest::newRow("No, SNMP backend") << "No" << "SNMP backend" << true;
        QTest::newRow("No, No authentication") << "No" << "No authentication" << false;
        QTest::newRow("No, OCPP backend") << "No" << "OCPP backend" << true;
        QTest::newRow("no RFID choice, SNMP backend") << "" << "SNMP backend" << true;
        QTest::newRow("no RFID choice, OCPP backend") << "" << "OCPP backend" << true;
        QTest::newRow("no RFID choice, No authentication") << "" << "No authentication" << false;
    }

    void offlineRowByMode()
    {
        QFETCH(QString, rfid);
        QFETCH(QString, mode);
        QFETCH(bool, shown);

        Wizard wizard;
        TForm1 &form = *wizard.form;
        expectOfflineRow(form, false);
        // Locking and opening the page without a backend disables the offline
        // charge combo box, so that opening the row must enable it again.
        click(form.Default_CheckBox);
        click(form.Default_CheckBox);
        QVERIFY(!form.Offline_Charge_ComboBox->isEnabled());

        if (!rfid.isEmpty())
            pick(form.RFID_ComboBox, rfid);
        click(form.Auth_Mode_CheckBox);
        pick(form.Auth_Mode_ComboBox, mode);
        expectOfflineRow(form, shown);
        QCOMPARE(form.Offline_Charge_ComboBox->isEnabled(), shown);
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // The authentication list follows the RFID choice and "Authentication
    // mode"; every change of either empties the mode and covers the row.
    void authModeList()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        QVERIFY(!form.Auth_Mode_ComboBox->isEnabled());

        click(form.Auth_Mode_CheckBox);  // before any RFID choice
        QVERIFY(form.Auth_Mode_ComboBox->isEnabled());
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kModesWithoutRfid);
        QCOMPARE(form.Auth_Mode_ComboBox->currentIndex(), -1);

        pick(form.Auth_Mode_ComboBox, "OCPP backend");
        expectOfflineRow(form, true);
        pick(form.Offline_Charge_ComboBox, "Allowed");

        pick(form.RFID_ComboBox, "Yes");
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kAllModes);
        QCOMPARE(form.Auth_Mode_ComboBox->currentIndex(), -1);
        QCOMPARE(form.Auth_Mode_ComboBox->currentText(), QString());
        expectOfflineRow(form, false);

        pick(form.Auth_Mode_ComboBox, "SNMP backend");
        expectOfflineRow(form, true);
        pick(form.RFID_ComboBox, "No");
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kModesWithoutRfid);
        QCOMPARE(form.Auth_Mode_ComboBox->currentIndex(), -1);
        QCOMPARE(form.Auth_Mode_ComboBox->currentText(), QString());
        expectOfflineRow(form, false);

        // Clearing the box keeps the list but not the choice; the covered
        // offline charge combo box keeps its choice and stays enabled.
        pick(form.Auth_Mode_ComboBox, "SNMP backend");
        click(form.Auth_Mode_CheckBox);
        QVERIFY(!form.Auth_Mode_ComboBox->isEnabled());
        QCOMPARE(form.Auth_Mode_ComboBox->currentIndex(), -1);
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kModesWithoutRfid);
        expectOfflineRow(form, false);
        QCOMPARE(form.Offline_Charge_ComboBox->currentText(), QStringLiteral("Allowed"));
        QVERIFY(form.Offline_Charge_ComboBox->isEnabled());

        // While the box is clear, the RFID choice does not refill the list.
        pick(form.RFID_ComboBox, "Yes");
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kModesWithoutRfid);
        click(form.Auth_Mode_CheckBox);
        QCOMPARE(itemsOf(form.Auth_Mode_ComboBox), kAllModes);
        QCOMPARE(form.Auth_Mode_ComboBox->currentIndex(), -1);
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // A check box enables its combo box; clearing it disables the combo box,
    // which keeps its choice only for the communication interface.
    void checkBoxGovernsCombo_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("keepsChoice");
        QTest::newRow("network setting") << "Network_IF_CheckBox" << "Comm_IF_ComboBox" << "3G" << true;
        QTest::newRow("max charging current")
            << "Max_Charger_Current_CheckBox" << "Max_Current_ComboBox" << "16" << false;
        QTest::newRow("max charging time")
            << "Max_Charge_Time_CheckBox" << "Max_Time_ComboBox" << "8" << false;
    }

    void checkBoxGovernsCombo()
    {
        QFETCH(QString, box);
        QFETCH(QString, combo);
        QFETCH(QString, item);
        QFETCH(bool, keepsChoice);

        Wizard wizard;
        auto *checkBox = control<QCheckBox>(wizard, box);
        auto *comboBox = control<QComboBox>(wizard, combo);
        QVERIFY(!comboBox->isEnabled());
        click(checkBox);
        QVERIFY(comboBox->isEnabled());
        pick(comboBox, item);
        click(checkBox);
        QVERIFY(!comboBox->isEnabled());
        QCOMPARE(comboBox->currentText(), keepsChoice ? item : QString());
        QCOMPARE(comboBox->currentIndex() != -1, keepsChoice);
        click(checkBox);
        QVERIFY(comboBox->isEnabled());
        QCOMPARE(comboBox->currentText(), keepsChoice ? item : QString());
    }

    // "Reset to default setting" locks the System page without touching a
    // value, and opening it again restores what the choices call for.
    void defaultLocksAndOpens()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        click(form.Reset_Charge_Time_CheckBox);
        chooseOnSystemPage(wizard, {"Yes", "Wi-Fi", "SNMP backend"});
        click(form.Max_Charger_Current_CheckBox);
        pick(form.Max_Current_ComboBox, "16");
        click(form.Max_Charge_Time_CheckBox);
        pick(form.Max_Time_ComboBox, "8");
        const WizardChoices before = form.Choices();

        click(form.Default_CheckBox);
        const QWidget *const locked[] = {
            form.Reset_Charge_Time_CheckBox, form.RFID_ComboBox, form.Network_IF_CheckBox,
            form.Auth_Mode_CheckBox, form.Max_Charger_Current_CheckBox,
            form.Max_Charge_Time_CheckBox, form.Comm_IF_ComboBox, form.Auth_Mode_ComboBox,
            form.Max_Current_ComboBox, form.Max_Time_ComboBox, form.Offline_Charge_ComboBox};
        for (const QWidget *control : locked)
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(form.Default_CheckBox->isEnabled());
        WizardChoices expected = before;
        expected.resetToDefault = true;
        QVERIFY(form.Choices() == expected);
        expectOfflineRow(form, true);

        click(form.Default_CheckBox);
        for (const QWidget *control : locked)
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(form.Choices() == before);
        expectOfflineRow(form, true);
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // Opening the page enables a combo box only when its box is checked and
    // it holds a choice, and the offline charge only for a backend.
    void defaultOpensByChoices_data()
    {
        QTest::addColumn<Action>("choose");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("offlineRowShown");

        QTest::newRow("nothing chosen") << Action([](Wizard &) {}) << QStringList() << false;
        QTest::newRow("max current checked, no current")
            << Action([](Wizard &w) { click(w->Max_Charger_Current_CheckBox); }) << QStringList()
            << false;
        QTest::newRow("max time checked, no time")
            << Action([](Wizard &w) { click(w->Max_Charge_Time_CheckBox); }) << QStringList() << false;
        QTest::newRow("max time checked with a time") << Action([](Wizard &w) {
            click(w->Max_Charge_Time_CheckBox);
            pick(w->Max_Time_ComboBox, "No limit");
        }) << QStringList{"Max_Time_ComboBox"} << false;
        QTest::newRow("network clear, 3G still chosen") << Action([](Wizard &w) {
            click(w->Network_IF_CheckBox);
            pick(w->Comm_IF_ComboBox, "3G");
            click(w->Network_IF_CheckBox);
        }) << QStringList() << false;
        QTest::newRow("network checked with Wi-Fi")
            << Action([](Wizard &w) { chooseOnSystemPage(w, {"", "Wi-Fi", ""}); })
            << QStringList{"Comm_IF_ComboBox"} << false;
        QTest::newRow("authentication checked, no mode")
            << Action([](Wizard &w) { click(w->Auth_Mode_CheckBox); }) << QStringList() << false;
        QTest::newRow("authentication without backend")
            << Action([](Wizard &w) { chooseOnSystemPage(w, {"Yes", "", "RFID card"}); })
            << QStringList{"Auth_Mode_ComboBox"} << false;
        QTest::newRow("authentication with a backend")
            << Action([](Wizard &w) { chooseOnSystemPage(w, {"No", "", "OCPP backend"}); })
            << QStringList{"Auth_Mode_ComboBox", "Offline_Charge_ComboBox"} << true;
    }

    void defaultOpensByChoices()
    {
        QFETCH(Action, choose);
        QFETCH(QStringList, enabled);
        QFETCH(bool, offlineRowShown);

        Wizard wizard;
        choose(wizard);
        const WizardChoices before = wizard->Choices();
        click(wizard->Default_CheckBox);
        QCOMPARE(enabledSystemCombos(*wizard.form), QStringList());
        click(wizard->Default_CheckBox);
        QCOMPARE(enabledSystemCombos(*wizard.form), enabled);
        expectOfflineRow(*wizard.form, offlineRowShown);
        QVERIFY(wizard->Choices() == before);
    }

    // A Max box left checked without a choice keeps its combo box disabled
    // after the page is opened again; clearing and checking the box opens it.
    void maxBoxReopensItsCombo()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        click(form.Max_Charger_Current_CheckBox);
        click(form.Default_CheckBox);
        click(form.Default_CheckBox);
        QVERIFY(form.Max_Charger_Current_CheckBox->isChecked());
        QVERIFY(!form.Max_Current_ComboBox->isEnabled());
        click(form.Max_Charger_Current_CheckBox);
        click(form.Max_Charger_Current_CheckBox);
        pick(form.Max_Current_ComboBox, "40");
        QCOMPARE(form.Max_Current_ComboBox->currentIndex(), 8);
    }

    // The Wi-Fi page by IP mode, security type and authentication, as the
    // user picks them and again after leaving the page and coming back.
    void wifiPage_data()
    {
        QTest::addColumn<QStringList>("picks");  // "combo box=item", in order
        QTest::addColumn<bool>("addressShown");
        QTest::addColumn<bool>("securityShown");
        QTest::addColumn<bool>("wepShown");
        QTest::addColumn<bool>("optionShown");

        const QString mode = QStringLiteral("Wifi_Network_Mode_ComboBox=");
        const QString security = QStringLiteral("Wifi_Protocol_ComboBox=");
        const QString auth = QStringLiteral("Wifi_Auth_ComboBox=");
        QTest::newRow("nothing chosen") << QStringList() << false << false << false << false;
        QTest::newRow("Static IP") << QStringList{mode + "Static IP"} << true << false << false << false;
        QTest::newRow("DHCP") << QStringList{mode + "DHCP"} << false << false << false << false;
        QTest::newRow("Static IP, then DHCP")
            << QStringList{mode + "Static IP", mode + "DHCP"} << false << false << false << false;
        QTest::newRow("WPA2, no authentication")
            << QStringList{security + "WPA2"} << false << true << false << false;
        QTest::newRow("WPA2, WPA-PSK")
            << QStringList{security + "WPA2", auth + "WPA-PSK"} << false << true << false << false;
        QTest::newRow("WPA, WPA-EAP")
            << QStringList{security + "WPA", auth + "WPA-EAP"} << false << true << false << true;
        QTest::newRow("WPA2, 802.1")
            << QStringList{security + "WPA2", auth + "802.1(use EAP)"} << false << true << false << true;
        QTest::newRow("WEP") << QStringList{security + "WEP"} << false << false << true << false;
        QTest::newRow("None") << QStringList{security + "None"} << false << false << false << false;
        QTest::newRow("WPA-EAP, then WEP")
            << QStringList{security + "WPA", auth + "WPA-EAP", security + "WEP"}
            << false << false << true << false;
        QTest::newRow("WPA-EAP, then None, then WPA2")
            << QStringList{security + "WPA", auth + "WPA-EAP", security + "None", security + "WPA2"}
            << false << true << false << true;
        QTest::newRow("WPA-EAP, then WPA-PSK")
            << QStringList{security + "WPA2", auth + "WPA-EAP", auth + "WPA-PSK"}
            << false << true << false << false;
        QTest::newRow("WEP, then WPA")
            << QStringList{security + "WEP", security + "WPA"} << false << true << false << false;
        QTest::newRow("Static IP, WPA, 802.1")
            << QStringList{mode + "Static IP", security + "WPA", auth + "802.1(use EAP)"}
            << true << true << false << true;
    }

    void wifiPage()
    {
        QFETCH(QStringList, picks);
        QFETCH(bool, addressShown);
        QFETCH(bool, securityShown);
        QFETCH(bool, wepShown);
        QFETCH(bool, optionShown);
        const WifiPageState expected{addressShown, securityShown, wepShown, optionShown};

        Wizard wizard;
        enterWifiPage(wizard);
        for (const QString &choice : picks) {
            const QStringList parts = choice.split(u'=');
            pick(control<QComboBox>(wizard, parts[0]), parts[1]);
        }
        expectWifiPage(*wizard.form, expected);
        if (QTest::currentTestFailed())
            return;

        click(wizard->Back_btn);
        click(wizard->Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Network_Wifi_TabSheet"));
        expectWifiPage(*wizard.form, expected);
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // The panels follow the lists however a choice is made: arrow keys, the
    // wheel, or the first letters typed (the lists are editable, so Home and
    // End move the caret and choose nothing). What each list then shows
    // decides what the page shows.
    void wifiPageByKeysAndWheel_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("keys");  // key names, or "wheel up" / "wheel down"
        const QString protocol = QStringLiteral("Wifi_Protocol_ComboBox");
        QTest::newRow("security type, Down three times") << protocol << "Down Down Down";
        QTest::newRow("security type, Down four times, Up") << protocol << "Down Down Down Down Up";
        QTest::newRow("security type, Down four times") << protocol << "Down Down Down Down";
        QTest::newRow("security type, typed W E") << protocol << "W E";
        QTest::newRow("security type, wheel down twice") << protocol << "wheel down, wheel down";
        QTest::newRow("security type, Down, wheel up") << protocol << "Down Down, wheel up";
        QTest::newRow("IP mode, Down twice") << "Wifi_Network_Mode_ComboBox" << "Down Down";
        QTest::newRow("IP mode, wheel down twice, wheel up")
            << "Wifi_Network_Mode_ComboBox" << "wheel down, wheel down, wheel up";
        QTest::newRow("authentication, Down three times") << "Wifi_Auth_ComboBox" << "Down Down Down";
        QTest::newRow("authentication, Down twice, Up") << "Wifi_Auth_ComboBox" << "Down Down Up";
        QTest::newRow("authentication, wheel down") << "Wifi_Auth_ComboBox" << "wheel down";
    }

    void wifiPageByKeysAndWheel()
    {
        QFETCH(QString, list);
        QFETCH(QString, keys);
        Wizard wizard;
        enterWifiPage(wizard);
        if (list == u"Wifi_Auth_ComboBox")  // its list lies on the WPA panel
            pick(wizard->Wifi_Protocol_ComboBox, "WPA2");
        QComboBox *combo = control<QComboBox>(wizard, list);
        combo->setFocus(Qt::TabFocusReason);
        const int before = combo->currentIndex();
        for (const QString &step : keys.split(u',')) {
            const QString action = step.trimmed();
            if (action.startsWith(u"wheel")) {
                const QPoint middle = combo->mapTo(wizard.form.get(), combo->rect().center());
                turnWheel(wizard.form.get(), middle, action.endsWith(u"up") ? 1 : -1);
                continue;
            }
            for (const QString &key : action.split(u' '))
                QTest::keyClick(combo, QKeySequence::fromString(key)[0].key());
        }
        QVERIFY2(combo->currentIndex() != before, "the keys or the wheel chose nothing");

        const QString security = wizard->Wifi_Protocol_ComboBox->currentText();
        const bool wpa = security == u"WPA2" || security == u"WPA";
        const QString auth = wizard->Wifi_Auth_ComboBox->currentText();
        expectWifiPage(*wizard.form, {wizard->Wifi_Network_Mode_ComboBox->currentText() == u"Static IP", wpa,
                                      security == u"WEP",
                                      wpa && (auth == u"WPA-EAP" || auth == u"802.1(use EAP)")});
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // "DHCP" after "Static IP" disables the address edits; their texts stay.
    void dhcpKeepsAddressTexts()
    {
        Wizard wizard;
        enterWifiPage(wizard);
        pick(wizard->Wifi_Network_Mode_ComboBox, "Static IP");
        enterOctets(wizard, "Wifi_IP", {"10", "1", "2", "3"});
        enterOctets(wizard, "Wifi_Gate_IP", {"10", "1", "2", "254"});
        const auto edits = wizard->WifiAddressEdits();
        QStringList texts;
        for (const QLineEdit *edit : edits)
            texts << edit->text();
        QCOMPARE(texts, (QStringList{"10", "1", "2", "3", "255", "255", "255", "0", "10", "1", "2", "254"}));

        for (const char *mode : {"DHCP", "Static IP"}) {
            pick(wizard->Wifi_Network_Mode_ComboBox, mode);
            const bool staticIp = QByteArray(mode) == "Static IP";
            for (int i = 0; i < int(edits.size()); ++i) {
                QCOMPARE(edits[i]->isEnabled(), staticIp);
                QCOMPARE(edits[i]->text(), texts[i]);
            }
        }
    }

    // The local-list group of the OCPP page exists only for RFID "Yes" with
    // "OCPP backend"; its offline policy opens only for the local list "Enable".
    void ocppLocalList()
    {
        Wizard wizard;
        TForm1 &form = *wizard.form;
        chooseOnSystemPage(wizard, {"Yes", "", "OCPP backend"});
        click(form.Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Auth_OCPP_sheet"));
        QVERIFY(form.OCPP_Sub_GroupBox->isVisible());
        QVERIFY(!form.OCPP_Offline_Policy_ComboBox->isEnabled());

        pick(form.OCPP_Local_List_ComboBox, "Enable");
        QVERIFY(form.OCPP_Offline_Policy_ComboBox->isEnabled());
        pick(form.OCPP_Offline_Policy_ComboBox, "Accept all");
        pick(form.OCPP_Local_List_ComboBox, "Disable");
        QVERIFY(!form.OCPP_Offline_Policy_ComboBox->isEnabled());
        QCOMPARE(form.OCPP_Offline_Policy_ComboBox->currentText(), QStringLiteral("Accept all"));
        pick(form.OCPP_Local_List_ComboBox, "Enable");

        // Coming back to the page derives the group again from the choices.
        click(form.Back_btn);
        click(form.Next_btn);
        QVERIFY(form.OCPP_Sub_GroupBox->isVisible());
        QVERIFY(form.OCPP_Offline_Policy_ComboBox->isEnabled());

        click(form.Back_btn);
        pick(form.RFID_ComboBox, "No");
        pick(form.Auth_Mode_ComboBox, "OCPP backend");
        click(form.Next_btn);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Auth_OCPP_sheet"));
        QVERIFY(!form.OCPP_Sub_GroupBox->isVisible());
        QVERIFY(wizard.log.messages.isEmpty());
    }
};

QTEST_MAIN(DependentControlsTest)
#include "tst_dependent.moc"
