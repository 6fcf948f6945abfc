// The step checks as the user meets them: Next on a page with missing or
// wrong entries shows one "Alert!!" at a time, in the page's order, and
// leaves the step, the page, the captions and the focus as they were; the
// user fixes one entry, presses Next again and meets the next message.
#include "wizard_actions.h"

#include <functional>

namespace {

using Action = std::function<void(Wizard &)>;

// The alert Next shows until the user makes `fix`.
struct Rung {
    // The message without its title; messagesInOrder puts "Alert!!: " in front before comparing.
    QString alert;
    Action fix;
};
using Ladder = QList<Rung>;

// Presses Next as a user whose focus is on the button; expects exactly the
// `expected` messages and the window as it was: step, page, captions, focus
// and every entry.
void pressNextAndExpectRefusal(Wizard &wizard, const QStringList &expected)
{
    wizard.log.clear();  // warnings of the field guards while typing are not ours
    // The focus is moved before the view is taken. Otherwise the click itself could move it to the
    // button and the comparison would report a change that the refusal did not make.
    wizard->Next_btn->setFocus();
    const StepView before = viewOf(wizard);
    const WizardChoices choicesBefore = wizard->Choices();
    click(wizard->Next_btn);
    // The whole list is compared, so a second message after the first fails as well as a missing
    // one. QCOMPARE leaves only this function on failure, which is why the callers look at
    // currentTestFailed afterwards.
    QCOMPARE(shownMessages(wizard.log), expected);
    QCOMPARE(viewOf(wizard), before);
    // The view covers step, page, captions and focus; the choices add the content of the controls,
    // so a check that cleared or corrected an entry is caught here.
    QVERIFY2(wizard->Choices() == choicesBefore, "a refused check changed a control");
}

// Builds the way to a later page: the system choices, then Next. An empty string leaves that
// choice out. The action runs later, in the test slot, so it holds its own copy of the choices.
Action choose(const SystemChoices &choices)
{
    return [choices](Wizard &w) {
        chooseOnSystemPage(w, choices);
        click(w->Next_btn);
    };
}

// Joins two actions in order. Longer sequences are made by nesting, and the copies keep both parts
// alive after the table is built.
Action then(Action first, Action second)
{
    return [first, second](Wizard &w) {
        first(w);
        second(w);
    };
}

// The table is built before a Wizard exists, so a row cannot hold a control. It holds a pointer to
// member, which is applied to the form of whichever wizard the action is given. The item is kept
// as a bare pointer and therefore has to be a string literal.
Action pickItem(platform::EditableList *TForm1::*combo, const char *item)
{
    return [combo, item](Wizard &w) { pick(w.form.get()->*combo, QString::fromLatin1(item)); };
}

// The counterpart of pickItem for a user who types the entry into the combo box and does not
// choose it from the list.
Action typeItem(platform::EditableList *TForm1::*combo, const char *text)
{
    return [combo, text](Wizard &w) { typeText(w.form.get()->*combo, QString::fromLatin1(text)); };
}

Action enter(QLineEdit *TForm1::*edit, const char *text)
{
    return [edit, text](Wizard &w) { enterText(w.form.get()->*edit, QString::fromLatin1(text)); };
}

// The prefix names four edits by their number: "Wifi_IP" stands for Wifi_IP0_Edit to
// Wifi_IP3_Edit.
Action octets(const char *prefix, const QStringList &texts)
{
    return [prefix, texts](Wizard &w) { enterOctets(w, QString::fromLatin1(prefix), texts); };
}

// A click toggles, so the action checks a box only if it was clear before.
Action clickBox(QCheckBox *TForm1::*box)
{
    return [box](Wizard &w) { click(w.form.get()->*box); };
}

// A static Wi-Fi address on a page otherwise filled to pass.
void staticWifiPage(Wizard &w)
{
    // The netmask is left as the page presents it and has to be valid already. Security "None"
    // asks for nothing beyond the SSID, so the octets a row enters later are the one thing that
    // can stop Next.
    chooseOnSystemPage(w, {"No", "Wi-Fi", ""});
    click(w->Next_btn);
    // The mode comes before the octets, because the address edits are disabled under "DHCP".
    pick(w->Wifi_Network_Mode_ComboBox, QStringLiteral("Static IP"));
    enterOctets(w, "Wifi_IP", {"192", "168", "1", "20"});
    enterOctets(w, "Wifi_Gate_IP", {"192", "168", "1", "1"});
    pick(w->Wifi_Protocol_ComboBox, QStringLiteral("None"));
    enterText(w->Wifi_SSID_Edit, QStringLiteral("Depot"));
}

// The choices decide which page Next leads to, and fillPage then fills that page. A row overwrites
// one group of octets afterwards.
void filledPage(Wizard &w, const SystemChoices &choices)
{
    chooseOnSystemPage(w, choices);
    click(w->Next_btn);
    fillPage(w);
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Ladder)

class CheckPagesTest : public QObject {
    Q_OBJECT
private slots:
    void messagesInOrder_data()
    {
        // A row gives the way to the page, the messages in order with the entry that answers each,
        // and the page Next reaches once the ladder is used up.
        QTest::addColumn<Action>("arrive");
        QTest::addColumn<Ladder>("ladder");
        QTest::addColumn<QString>("nextPage");

        using F = TForm1;
        // With all four boxes checked the page asks all its questions. RFID is answered first, and
        // the authentication modes offered depend on that answer. "SNMP backend" is what makes the
        // offline charge question appear. The row ends on the 3G page, so the network page comes
        // before the backend's own page.
        QTest::newRow("System, every box checked")
            << then(then(clickBox(&F::Network_IF_CheckBox), clickBox(&F::Auth_Mode_CheckBox)),
                    then(clickBox(&F::Max_Charger_Current_CheckBox),
                         clickBox(&F::Max_Charge_Time_CheckBox)))
            << Ladder{
                   {"Please choose the RFID function!!", pickItem(&F::RFID_ComboBox, "Yes")},
                   {"Please choose Communication Interface!!", pickItem(&F::Comm_IF_ComboBox, "3G")},
                   {"Please choose the Authentication Mode!!",
                    pickItem(&F::Auth_Mode_ComboBox, "SNMP backend")},
                   {"Please choose the Offline Charge Mode!!",
                    pickItem(&F::Offline_Charge_ComboBox, "Allowed")},
                   {"Please choose the Max Charging Current!!",
                    pickItem(&F::Max_Current_ComboBox, "16")},
                   {"Please choose the Max Charging Time!!",
                    pickItem(&F::Max_Time_ComboBox, "No limit")},
               }
            << "Network_3G_sheet";
        // Typed text must count as a choice just as a picked item does; otherwise the same message
        // would come again at the next rung. Only the network box is checked, so two questions
        // remain.
        QTest::newRow("System, choices typed")
            << clickBox(&F::Network_IF_CheckBox)
            << Ladder{
                   {"Please choose the RFID function!!", typeItem(&F::RFID_ComboBox, "No")},
                   {"Please choose Communication Interface!!",
                    typeItem(&F::Comm_IF_ComboBox, "Wi-Fi")},
               }
            << "Network_Wifi_TabSheet";

        QTest::newRow("Wi-Fi, static address with 802.1")
            << choose({"No", "Wi-Fi", ""})
            << Ladder{
                   {"Please choose the WiFi IP Mode!!",
                    then(pickItem(&F::Wifi_Network_Mode_ComboBox, "Static IP"),
                         enter(&F::Wifi_Mask_IP2_Edit, ""))},
                   {"Please fill the IP address!!", octets("Wifi_IP", {"192", "168", "1", "256"})},
                   {"Please fill the IP address in range 0~255!!", enter(&F::Wifi_IP3_Edit, "20")},
                   {"Please fill NetMask!!", enter(&F::Wifi_Mask_IP2_Edit, "999")},
                   {"Please fill the NetMask in range 0~255!!", enter(&F::Wifi_Mask_IP2_Edit, "255")},
                   {"Please fill Gateway address!!", octets("Wifi_Gate_IP", {"300", "168", "1", "1"})},
                   {"Please fill the Gateway address in range 0~255!!",
                    enter(&F::Wifi_Gate_IP0_Edit, "192")},
                   {"Please choose the security type!!", pickItem(&F::Wifi_Protocol_ComboBox, "WPA")},
                   {"Please fill the SSID field!!", enter(&F::Wifi_SSID_Edit, " ")},
                   {"Please choose the WiFi Privacy type!!",
                    pickItem(&F::Wifi_Encryption_ComboBox, "AES/TKIP")},
                   {"Please choose the WiFi Authentication type!!",
                    pickItem(&F::Wifi_Auth_ComboBox, "802.1(use EAP)")},
                   {"Please fill the WiFi security key field!!", enter(&F::Wifi_PWD_Edit, "secret")},
                   {"Please fill the WiFi Idientity field!!", enter(&F::Wifi_Idientity_Edit, " ")},
                   {"Please fill the WiFi Phase1 field!!", enter(&F::Wifi_Phase1_Edit, "peap")},
                   {"Please fill the WiFi Phase2 field!!", enter(&F::Wifi_Phase2_Edit, "mschapv2")},
               }
            << "End_TabSheet";
        // The IP mode is chosen on arrival, so the ladder begins at the security type. After
        // "WPA-PSK" the key is the last question: identity and both phases are left out.
        QTest::newRow("Wi-Fi, WPA2 with WPA-PSK")
            << then(choose({"No", "Wi-Fi", ""}), pickItem(&F::Wifi_Network_Mode_ComboBox, "DHCP"))
            << Ladder{
                   {"Please choose the security type!!", pickItem(&F::Wifi_Protocol_ComboBox, "WPA2")},
                   {"Please fill the SSID field!!", enter(&F::Wifi_SSID_Edit, "Depot")},
                   {"Please choose the WiFi Privacy type!!",
                    pickItem(&F::Wifi_Encryption_ComboBox, "AES")},
                   {"Please choose the WiFi Authentication type!!",
                    pickItem(&F::Wifi_Auth_ComboBox, "WPA-PSK")},
                   {"Please fill the WiFi security key field!!", enter(&F::Wifi_PWD_Edit, "secret")},
               }
            << "End_TabSheet";
        // Out-of-range and non-number octets typed under "Static IP" stay in
        // the disabled edits once "DHCP" is chosen; the check does not read them.
        QTest::newRow("Wi-Fi, WEP over DHCP with leftover octets")
            << then(choose({"No", "Wi-Fi", ""}),
                    then(then(pickItem(&F::Wifi_Network_Mode_ComboBox, "Static IP"),
                              octets("Wifi_IP", {"999", "x", "", "256"})),
                         then(enter(&F::Wifi_Mask_IP0_Edit, ""),
                              pickItem(&F::Wifi_Network_Mode_ComboBox, "DHCP"))))
            << Ladder{
                   {"Please choose the security type!!", pickItem(&F::Wifi_Protocol_ComboBox, "WEP")},
                   {"Please fill the SSID field!!", enter(&F::Wifi_SSID_Edit, "Depot")},
                   {"Please fill the WiFi WEP key field!!", enter(&F::Wifi_WEP_Key_Edit, "0123456789")},
               }
            << "End_TabSheet";
        // The shortest way through the page: "DHCP" skips the three address groups and "None"
        // skips privacy, authentication and keys.
        QTest::newRow("Wi-Fi, no security")
            << choose({"No", "Wi-Fi", ""})
            << Ladder{
                   {"Please choose the WiFi IP Mode!!",
                    pickItem(&F::Wifi_Network_Mode_ComboBox, "DHCP")},
                   {"Please choose the security type!!", pickItem(&F::Wifi_Protocol_ComboBox, "None")},
                   {"Please fill the SSID field!!", enter(&F::Wifi_SSID_Edit, "Depot")},
               }
            << "End_TabSheet";

        QTest::newRow("3G")
            << choose({"No", "3G", ""})
            << Ladder{
                   {"Please fill the 3G Network Operator field!!",
                    enter(&F::Network_3G_Operator_Edit, " ")},
                   {"Please fill the 3G APN field!!", enter(&F::Network_3G_APN_Edit, "internet")},
                   {"Please fill the 3G VPN Server IP field!!", octets("VPN_IP", {"10", "0", "0", "999"})},
                   {"Please fill the 3G VPN Server IP in range 0~255!!", enter(&F::VPN_IP3_Edit, "000")},
                   {"Please fill the 3G VPN Name field!!", enter(&F::VPN_Name_Edit, "vpn")},
                   {"Please fill the 3G VPN PWD field!!", enter(&F::VPN_PWD_Edit, "pw")},
                   {"Please fill the 3G VPN PSK field!!", enter(&F::VPN_PSK_Edit, "psk")},
               }
            << "End_TabSheet";

        // Charge box ID and charge point model come prefilled, so they are emptied on arrival to
        // make their messages appear. Choosing "Enable" for the local list is what brings the
        // offline policy question.
        QTest::newRow("OCPP, RFID Yes")
            << then(choose({"Yes", "", "OCPP backend"}),
                    then(enter(&F::OCPP_Charge_Box_ID_Edit, ""),
                         enter(&F::OCPP_Charge_Point_Mode_Edit, "")))
            << Ladder{
                   {"Please choose the OCPP Security type!!",
                    pickItem(&F::OCPP_http_security_ComboBox, "Http and soap")},
                   {"Please fill the OCPP Charge Box ID field!!",
                    enter(&F::OCPP_Charge_Box_ID_Edit, "CB-1")},
                   {"Please fill the OCPP Charge Point Model field!!",
                    enter(&F::OCPP_Charge_Point_Mode_Edit, "AC-22")},
                   {"Please fill the OCPP Server URL field!!",
                    enter(&F::OCPP_Server_URL_Edit, "ws://cs.example/ocpp")},
                   {"Please fill the OCPP User ID field!!", enter(&F::OCPP_User_ID_Edit, "station")},
                   {"Please choose the OCPP Local List type!!",
                    pickItem(&F::OCPP_Local_List_ComboBox, "Enable")},
                   {"Please choose the OCPP Offlice policy type!!",
                    pickItem(&F::OCPP_Offline_Policy_ComboBox, "Accept all")},
               }
            << "End_TabSheet";
        // Everything ahead of the local list is answered on arrival. After "Disable" the next
        // press leaves the page, which shows that the offline policy is not asked for.
        QTest::newRow("OCPP, RFID Yes, local list Disable")
            << then(choose({"Yes", "", "OCPP backend"}),
                    then(pickItem(&F::OCPP_http_security_ComboBox, "Https and soap"),
                         then(enter(&F::OCPP_Server_URL_Edit, "ws://cs.example/ocpp"),
                              enter(&F::OCPP_User_ID_Edit, "station"))))
            << Ladder{
                   {"Please choose the OCPP Local List type!!",
                    pickItem(&F::OCPP_Local_List_ComboBox, "Disable")},
               }
            << "End_TabSheet";
        // With RFID "No" the user ID is the last question; neither the local list nor the offline
        // policy is asked for. The ID and model keep their prefilled texts.
        QTest::newRow("OCPP, RFID No")
            << choose({"No", "", "OCPP backend"})
            << Ladder{
                   {"Please choose the OCPP Security type!!",
                    pickItem(&F::OCPP_http_security_ComboBox, "Http and json")},
                   {"Please fill the OCPP Server URL field!!",
                    enter(&F::OCPP_Server_URL_Edit, "ws://cs.example/ocpp")},
                   {"Please fill the OCPP User ID field!!", enter(&F::OCPP_User_ID_Edit, "station")},
               }
            << "End_TabSheet";

        // The ports are emptied on arrival because they come prefilled. 70000 lies beyond the
        // highest port number and is still accepted, as only an empty port is refused. The trap
        // address is asked for between the two ports.
        QTest::newRow("SNMP")
            << then(choose({"Yes", "", "SNMP backend"}),
                    then(enter(&F::SMNP_Port_Edit, ""), enter(&F::Trap_Server_Port_Edit, "")))
            << Ladder{
                   {"Please fill the SNMP Port number!!", enter(&F::SMNP_Port_Edit, "70000")},
                   {"Please fill the Trap server IP adress!!",
                    octets("SNMP_IP", {"10", "1", "1", "256"})},
                   {"Please fill the Trap server IP in range 0~255!!", enter(&F::SNMP_IP3_Edit, "255")},
                   {"Please fill the SNMP Trap Port number!!",
                    enter(&F::Trap_Server_Port_Edit, "70000")},
               }
            << "End_TabSheet";
    }

    void messagesInOrder()
    {
        QFETCH(Action, arrive);
        QFETCH(Ladder, ladder);
        QFETCH(QString, nextPage);

        Wizard wizard;
        arrive(wizard);
        // A failed comparison inside a helper returns from the helper alone. Without this test the
        // ladder would start on the wrong page and bury the first failure under later ones.
        QVERIFY(!QTest::currentTestFailed());
        for (const Rung &rung : ladder) {
            pressNextAndExpectRefusal(wizard, {QStringLiteral("Alert!!: ") + rung.alert});
            // Stops at the first rung that differs, since the rungs after it depend on its fix
            // having answered the right message.
            if (QTest::currentTestFailed())
                return;
            rung.fix(wizard);
        }
        // Drops the refusals logged so far and whatever typing the last fix logged, so the list
        // below holds the messages of the final press alone.
        wizard.log.clear();
        click(wizard->Next_btn);
        QCOMPARE(shownMessages(wizard.log), QStringList());
        // An empty message list is not enough: a press that did nothing would give one too. The
        // page proves that the step was taken.
        QCOMPARE(wizard.currentPage(), nextPage);
    }

    // An octet pasted as text that is no number: Next abandons the check
    // with the error report naming the rightmost such octet; no alert, and
    // the window stays as it was.
    void octetsThatAreNoNumber_data()
    {
        // The prefix serves twice, to type the octets and to find the same edits again afterwards.
        QTest::addColumn<Action>("arrive");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("shown");

        const Action wifi = staticWifiPage;
        // Captures nothing, so the copies stored in the rows do not depend on this function.
        const Action threeG = [](Wizard &w) { filledPage(w, {"No", "3G", ""}); };
        const Action snmp = [](Wizard &w) { filledPage(w, {"No", "", "SNMP backend"}); };
        // The report ends with a full stop that the text of the exception does not have, and it
        // carries its own title in place of "Alert!!". The "shown" column holds the complete line
        // for either kind of message.
        const QString notANumber = QStringLiteral("error report: ''%1'' is not a valid integer value.");

        // Both "a" and "x" are no number. Conversion starts at the fourth octet, takes "20", and
        // fails on "x" before it gets to "a".
        QTest::newRow("Wi-Fi address, second and third")
            << wifi << "Wifi_IP" << QStringList{"192", "a", "x", "20"} << notANumber.arg("x");
        QTest::newRow("Wi-Fi netmask, fourth")
            << wifi << "Wifi_Mask_IP" << QStringList{"255", "255", "255", "m"} << notANumber.arg("m");
        QTest::newRow("Wi-Fi gateway, first")
            << wifi << "Wifi_Gate_IP" << QStringList{"g", "168", "1", "1"} << notANumber.arg("g");
        // The 300 would give the range message, but that test needs all four numbers, and "z" ends
        // the conversion first.
        QTest::newRow("Wi-Fi address, out of range beside no number")
            << wifi << "Wifi_IP" << QStringList{"300", "1", "1", "z"} << notANumber.arg("z");
        QTest::newRow("VPN server, first and third")
            << threeG << "VPN_IP" << QStringList{"v", "0", "w", "1"} << notANumber.arg("w");
        QTest::newRow("VPN server, a blank")
            << threeG << "VPN_IP" << QStringList{"10", "0", "0", " "} << notANumber.arg(" ");
        // The sign is refused at the conversion. As the number -1 the octet would get through the
        // range test, which looks at the upper bound only.
        QTest::newRow("VPN server, a negative octet")
            << threeG << "VPN_IP" << QStringList{"-1", "0", "0", "1"} << notANumber.arg("-1");
        QTest::newRow("trap server, all four")
            << snmp << "SNMP_IP" << QStringList{"p", "q", "r", "s"} << notANumber.arg("s");
        // The filled test comes first: an empty octet is never converted.
        QTest::newRow("Wi-Fi gateway, empty beside no number")
            << wifi << "Wifi_Gate_IP" << QStringList{"g", "1", "", "1"}
            << "Alert!!: Please fill Gateway address!!";
        // The empty octet is the one converted first, so this row ends in an ordinary alert and
        // not in an error report about "s".
        QTest::newRow("trap server, empty beside no number")
            << snmp << "SNMP_IP" << QStringList{"1", "s", "1", ""}
            << "Alert!!: Please fill the Trap server IP adress!!";
    }

    void octetsThatAreNoNumber()
    {
        QFETCH(Action, arrive);
        QFETCH(QString, prefix);
        QFETCH(QStringList, texts);
        QFETCH(QString, shown);

        Wizard wizard;
        arrive(wizard);
        // Entered after the page is otherwise complete, so these octets replace valid ones and
        // nothing ahead of them can raise a message of its own.
        enterOctets(wizard, prefix, texts);
        QVERIFY(!QTest::currentTestFailed());
        pressNextAndExpectRefusal(wizard, {shown});
        // The texts stay as the user left them.
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(control<QLineEdit>(wizard, prefix + QString::number(i) + "_Edit")->text(),
                     texts[i]);
    }
};

// Widgets, focus and clicks need a full application object, unlike the plain decisions in
// tst_checks.cpp.
QTEST_MAIN(CheckPagesTest)
#include "tst_checks_ui.moc"
