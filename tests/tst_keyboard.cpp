// Keys as a keyboard delivers them: to the control that has the focus. An
// editable list has the focus itself (its text field only stands in for it),
// and characters beyond the 16-bit range arrive as one key with a surrogate
// pair for its text. The mouse wheel turns over a point of the window.
#include "wizard_actions.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// Counts the keys (the modifier keys themselves aside) and wheel turns that
// reach the window itself, that is, that every control under the pointer or
// the focus passed on.
class PassedOn : public QObject {
public:
    // The filter sits on the window, not on its controls, so it sees an event when the window
    // itself receives it: Qt hands a key or wheel turn that a control ignores up to its parents
    // until one accepts it. Qt also drops the filter when this object is destroyed, so counters
    // made one after another don't add up.
    explicit PassedOn(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Presses are counted and releases are not, so one key click counts once. QTest sends
        // separate presses for the modifiers of a click; Ctrl+Tab would otherwise count its Ctrl
        // as a key passed on.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Control && key != Qt::Key_Shift)
                ++count;
        } else if (event->type() == QEvent::Wheel) {
            ++count;
        }
        // False lets the event go on to the window's own handling, so counting doesn't change what
        // the input does.
        return false;
    }
};

// Where a wheel turns or a key goes.
enum class Target { Focus, TabRow, Wheel };

// A key sent to the focus widget as the keyboard sends it: "." (keypad or
// not) and digits with their text, "<" for Left.
void pressKey(QChar typed, bool keypad)
{
    // The focus is looked up anew for each key, because the key before may have moved it: after
    // "10." the next digit belongs to the following octet.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    if (typed == u'<') {
        QTest::keyClick(focused, Qt::Key_Left);
    } else if (typed == u'.') {
        // Both dots carry the same key code and text and differ in the keypad modifier alone.
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_Period, QStringLiteral("."),
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        QVERIFY(typed.isDigit());
        // The key code is counted up from Key_0, so '7' gives Key_0 + 7, which is Key_7, while the
        // text is the character itself.
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(Qt::Key_0 + typed.digitValue()), QString(typed),
                            Qt::NoModifier);
    }
}

// Clicks into an edit at the end of its text: the caret goes there.
void clickAtEnd(QLineEdit *edit)
{
    // A hidden or disabled edit would not take the click, and the caret would stay where it was,
    // so this is checked first.
    QVERIFY(edit->isVisible() && edit->isEnabled());
    // The point is 4 pixels inside the right edge at half height. An edit puts the caret at the
    // position nearest to the click, which is the end as long as its text is shorter than the
    // field.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
}

// The Wi-Fi page, with a static address and a WEP network chosen and an SSID typed.
void reachWifiPage(Wizard &wizard)
{
    chooseOnSystemPage(wizard, {QStringLiteral("Yes"), QStringLiteral("Wi-Fi"), QString()});
    click(wizard->Next_btn);
    // The static address is what enables the address edits; the tests that click or type into
    // Wifi_IP0_Edit after this helper depend on it.
    pick(wizard->Wifi_Network_Mode_ComboBox, QStringLiteral("Static IP"));
    pick(wizard->Wifi_Protocol_ComboBox, QStringLiteral("WEP"));
    typeText(wizard->Wifi_SSID_Edit, QStringLiteral("Depot"));
    QCOMPARE(wizard.currentPage(), QStringLiteral("Network_Wifi_TabSheet"));
}

// Types `text` key by key into the focus widget, one key per character.
void typeAtFocus(const QString &text)
{
    // Going by code points rather than by QChar keeps a surrogate pair together: "1😀" is sent as
    // two keys, the second with a text of two UTF-16 units. By QChar it would be three keys, two
    // of them with half a character.
    for (const uint codePoint : text.toUcs4()) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        const char32_t character = codePoint;
        // With an unknown key code the text alone says what was typed, so the receiving control
        // has to judge the text. The length 1 counts code points and is needed because the single
        // character has no terminator.
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown,
                            QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

} // namespace

// Makes Target usable as a column of a test table. It stands outside the unnamed namespace because
// the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(Target)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Only the step navigation changes the page: the keys and wheel turns
    // with which a tab row switches pages do nothing, from the System page
    // and from the Wi-Fi page (hidden tabs on both sides), and go no further.
    void noInputSwitchesThePage_data()
    {
        QTest::addColumn<Target>("target");
        // In the wheel rows this column holds the direction handed to turnWheel, not a key code:
        // -1 towards the user, 1 away.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = Qt::ControlModifier;
        const int none = Qt::NoModifier;
        QTest::newRow("Ctrl+Tab") << Target::Focus << int(Qt::Key_Tab) << ctrl;
        // Qt delivers Shift+Tab as Key_Backtab with Shift still set, so the row sends that and not
        // Key_Tab.
        QTest::newRow("Ctrl+Shift+Tab") << Target::Focus << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+PageDown") << Target::Focus << int(Qt::Key_PageDown) << ctrl;
        QTest::newRow("Ctrl+PageUp") << Target::Focus << int(Qt::Key_PageUp) << ctrl;
        QTest::newRow("Ctrl+Tab on the tab row") << Target::TabRow << int(Qt::Key_Tab) << ctrl;
        QTest::newRow("Right on the tab row") << Target::TabRow << int(Qt::Key_Right) << none;
        QTest::newRow("Left on the tab row") << Target::TabRow << int(Qt::Key_Left) << none;
        QTest::newRow("Down on the tab row") << Target::TabRow << int(Qt::Key_Down) << none;
        QTest::newRow("Up on the tab row") << Target::TabRow << int(Qt::Key_Up) << none;
        QTest::newRow("Home on the tab row") << Target::TabRow << int(Qt::Key_Home) << none;
        QTest::newRow("End on the tab row") << Target::TabRow << int(Qt::Key_End) << none;
        QTest::newRow("wheel towards the user over the tab") << Target::Wheel << -1 << none;
        QTest::newRow("wheel away over the tab") << Target::Wheel << 1 << none;
    }

    void noInputSwitchesThePage()
    {
        QFETCH(Target, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Wizard wizard;
        TForm1 &form = *wizard.form;
        // One round: note the state, give the focus, send the input five times and compare. The
        // argument has no effect in the tab row rows, where the row itself gets the focus. A
        // failed check inside leaves this lambda, not the whole test function.
        const auto sendFiveTimes = [&](QWidget *focus) {
            // The state is noted before the focus is given, so a change caused by the focus itself
            // would fail the comparison too.
            const StepView before = viewOf(wizard);
            const WizardChoices choices = form.Choices();
            QTabBar *tabRow = form.PageControl->tabBar();
            if (target == Target::TabRow)
                tabRow->setFocus(Qt::TabFocusReason);
            else
                focus->setFocus(Qt::TabFocusReason);
            // Made after the focus is set, so the count covers the five inputs and nothing before
            // them.
            PassedOn passedOn(&form);
            for (int n = 0; n < 5; ++n) {
                if (target == Target::Wheel) {
                    // The tab's rectangle is in the tab row's coordinates, while the wheel is
                    // turned over a point of the window, hence the mapping.
                    const QRect tab = tabRow->tabRect(tabRow->currentIndex());
                    turnWheel(&form, tabRow->mapTo(&form, tab.center()), key);
                } else {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                }
            }
            QCOMPARE(wizard.visibleTabs(), before.visibleTabs);
            QCOMPARE(wizard.currentPage(), before.page);
            QCOMPARE(form.CurrentStep, before.step);
            // The choices are compared besides the page, because a focused list could take a key
            // such as PageDown as a change of its item and leave the page alone.
            QVERIFY(form.Choices() == choices);
            QCOMPARE(passedOn.count, 0);
        };
        for (QWidget *focus : {static_cast<QWidget *>(form.RFID_ComboBox), static_cast<QWidget *>(form.Network_IF_CheckBox)})
            sendFiveTimes(focus);
        // The same window goes on to the Wi-Fi page, so the rounds before must have left the
        // System page in place for this to work.
        reachWifiPage(wizard);
        for (QWidget *focus : {static_cast<QWidget *>(form.Wifi_SSID_Edit), static_cast<QWidget *>(form.Wifi_Protocol_ComboBox)})
            sendFiveTimes(focus);
    }

    // Focus given by the program or by Tab selects an edit's whole text, so
    // that typing replaces it; a click places the caret.
    void enteringAPageSelectsTheFocusedText_data()
    {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("backAndAgain");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("SNMP page") << "" << "SNMP backend" << false << "SMNP_Port_Edit" << "2" << "2";
        QTest::newRow("3G page") << "3G" << "" << false << "Network_3G_Operator_Edit" << "X" << "X";
        QTest::newRow("3G page again after Back") << "3G" << "" << true << "Network_3G_Operator_Edit" << "X" << "X";
    }

    void enteringAPageSelectsTheFocusedText()
    {
        QFETCH(QString, network);
        QFETCH(QString, mode);
        QFETCH(bool, backAndAgain);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        Wizard wizard;
        chooseOnSystemPage(wizard, {QStringLiteral("Yes"), network, mode});
        click(wizard->Next_btn);
        // The edit is looked up after Next, since a page is built on its first showing.
        auto *field = control<QLineEdit>(wizard, edit);
        if (backAndAgain) {
            // Leaves a typed text with the caret behind it. After Back and Next, "X" must replace
            // it: "CarrierX" would mean that the page gave the focus without selecting.
            QTest::keyClicks(field, QStringLiteral("Carrier"));
            click(wizard->Back_btn);
            click(wizard->Next_btn);
        }
        // The test gives no focus itself; entering the page has to do it. The port then holds its
        // start text "161", and typing "2" must leave "2", not "1612".
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTEST(field->text(), "text");
    }

    void tabSelectsAClickPlacesTheCaret_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::newRow("Tab") << "Tab" << "A";
        QTest::newRow("Shift+Tab") << "Shift+Tab" << "A";
        QTest::newRow("a click at the end") << "click" << "Norvo Charging StationA";
    }

    // The Tab rows rest on the tab order: the security list comes just before the charge box ID
    // and the charge point mode just after it. Changing the order of these controls breaks the
    // test although the selection still works.
    void tabSelectsAClickPlacesTheCaret()
    {
        QFETCH(QString, how);
        Wizard wizard;
        chooseOnSystemPage(wizard, {QStringLiteral("No"), QString(), QStringLiteral("OCPP backend")});
        click(wizard->Next_btn);
        QLineEdit *boxId = wizard->OCPP_Charge_Box_ID_Edit;  // holds "Norvo Charging Station"
        if (how == u"Tab") {
            // The focus starts on the list so that the Tab key itself, not the program, brings it
            // to the edit.
            wizard->OCPP_http_security_ComboBox->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (how == u"Shift+Tab") {
            clickAtEnd(wizard->OCPP_Charge_Point_Mode_Edit);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            clickAtEnd(boxId);
        }
        QCOMPARE(QApplication::focusWidget(), boxId);
        QTest::keyClicks(boxId, QStringLiteral("A"));
        QTEST(boxId->text(), "text");
    }

    // Alt with a character is a menu key: nothing is typed, no choice
    // changes, no button is pressed.
    void altWithACharacterDoesNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("a list's text field") << "Wifi_Protocol_ComboBox" << int(Qt::Key_N);
        QTest::newRow("a list, a letter that begins an item") << "Wifi_Network_Mode_ComboBox" << int(Qt::Key_D);
        QTest::newRow("a text field") << "Wifi_SSID_Edit" << int(Qt::Key_X);
        QTest::newRow("a digits-only field, a digit") << "Wifi_IP0_Edit" << int(Qt::Key_5);
        QTest::newRow("Next, Alt+Space") << "Next_btn" << int(Qt::Key_Space);
    }

    // Compares the texts, choices, page and messages from before the two keys with those after
    // them, so one body serves lists, edits and the button.
    void altWithACharacterDoesNothing()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        Wizard wizard;
        reachWifiPage(wizard);
        // Gives the digits-only field some content and a caret, so a digit let through by Alt+5
        // would alter "10".
        typeText(wizard->Wifi_IP0_Edit, QStringLiteral("10"));
        // The fetched column named control hides the helper template of the same name, so the
        // helper has to be called with a leading "::".
        auto *target = ::control<QWidget>(wizard, control);
        // The search also finds the text fields inside the editable lists, as these are children
        // of the lists. A character typed into a list therefore shows up here even where no choice
        // changes.
        const auto texts = [&] {
            QStringList all;
            for (const QLineEdit *edit : wizard->findChildren<QLineEdit *>())
                all << edit->text();
            return all;
        };
        const QStringList before = texts();
        const WizardChoices choices = wizard->Choices();
        const StepView view = viewOf(wizard);
        target->setFocus(Qt::MouseFocusReason);
        // Qt's codes for letter keys equal the capital letters, so Key_N becomes "n" here and "N"
        // for the second key below. Digits and the space are the same in both.
        const QString typed = QChar(key).toLower();
        // The keys carry their character as text, so a field that looked at the text and not at
        // Alt would type it.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), typed, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), typed.toUpper(), Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(texts(), before);
        QVERIFY(wizard->Choices() == choices);
        QCOMPARE(viewOf(wizard).page, view.page);
        // A pressed Next either moves on or refuses with a message; the page above and the empty
        // log here rule out both.
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    // The command keys of the same fields keep working.
    void ctrlShortcutsStillWork()
    {
        Wizard wizard;
        reachWifiPage(wizard);
        QLineEdit *ssid = wizard->Wifi_SSID_Edit;  // "Depot", caret at the end
        QTest::keyClick(ssid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ssid, QStringLiteral("Yard"));
        QCOMPARE(ssid->text(), QStringLiteral("Yard"));
        // A single undo takes back the four typed letters together with the replacement of the
        // selected text, giving "Depot" and not a step between.
        QTest::keyClick(ssid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ssid->text(), QStringLiteral("Depot"));
        // Undo need not leave the caret at the end or the text unselected, and the paste goes in
        // at the caret or over a selection; End settles both.
        QTest::keyClick(ssid, Qt::Key_End);
        pasteText(ssid, QStringLiteral("-2"));
        QCOMPARE(ssid->text(), QStringLiteral("Depot-2"));
    }

    // "." after an octet's digits moves on to the next octet of the address;
    // anywhere else it does nothing, and it is never typed.
    void dotMovesToTheNextOctet_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");  // "<" is Left
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QStringList>("octets");
        QTest::addColumn<QString>("focus");
        const QString ip = QStringLiteral("Wifi_IP");
        // The third digit of 192 already moves the focus by the octet guard, so the "." after it
        // arrives in an empty second octet and is ignored; the same goes for 168. The "." after
        // the first 1 is the one that moves. If a dot moved on from an empty octet, 168 would land
        // in the third.
        QTest::newRow("192.168.1.1") << ip << "192.168.1.1" << false << QStringList{"192", "168", "1", "1"} << "Wifi_IP3_Edit";
        QTest::newRow("10.20.30.40") << ip << "10.20.30.40" << false << QStringList{"10", "20", "30", "40"} << "Wifi_IP3_Edit";
        QTest::newRow("keypad dots") << ip << "10.20.30.40" << true << QStringList{"10", "20", "30", "40"} << "Wifi_IP3_Edit";
        QTest::newRow("in an empty octet") << ip << ".5" << false << QStringList{"5", "", "", ""} << "Wifi_IP0_Edit";
        // The first dot moves on; the second finds the next octet empty and does nothing, so 20
        // stays in the second octet.
        QTest::newRow("two dots") << ip << "10..20" << false << QStringList{"10", "20", "", ""} << "Wifi_IP1_Edit";
        // There is no octet after the fourth, so the last dot is dropped and the 5 joins the 4 as
        // "45".
        QTest::newRow("in the fourth octet") << ip << "1.2.3.4.5" << false << QStringList{"1", "2", "3", "45"} << "Wifi_IP3_Edit";
        // Left puts the caret between 1 and 2, where a dot neither moves on nor splits the digits.
        QTest::newRow("caret before the end") << ip << "12<." << false << QStringList{"12", "", "", ""} << "Wifi_IP0_Edit";
        QTest::newRow("right after the guard moved on") << ip << "192.7" << false << QStringList{"192", "7", "", ""} << "Wifi_IP1_Edit";
        // Tab selects the start text 255. The dot does nothing to it, and the 1 then replaces the
        // selection; the other octets keep their start texts.
        QTest::newRow("the text selected by Tab") << "Wifi_Mask_IP" << ".1" << false << QStringList{"1", "255", "255", "0"} << "Wifi_Mask_IP0_Edit";
    }

    void dotMovesToTheNextOctet()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(bool, keypad);
        QFETCH(QStringList, octets);
        Wizard wizard;
        reachWifiPage(wizard);
        if (start == u"Wifi_Mask_IP") {  // Tab from the last octet of the address above
            // Tab is used because a click would place the caret without selecting. It needs the
            // first mask octet to follow the last address octet in the tab order.
            clickAtEnd(wizard->Wifi_IP3_Edit);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            clickAtEnd(wizard->Wifi_IP0_Edit);
        }
        for (const QChar typed : keys)
            pressKey(typed, keypad);
        QStringList shown;
        // The edits' names are put together from the column, a digit and a suffix: "Wifi_IP" and 0
        // give "Wifi_IP0_Edit".
        for (int i = 0; i < 4; ++i)
            shown << control<QLineEdit>(wizard, start + QString::number(i) + "_Edit")->text();
        QCOMPARE(shown, octets);
        QTEST(QApplication::focusWidget()->objectName(), "focus");
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    void typedTextInAListIsCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter of Yes") << "Y" << 0 << "Yes";
        QTest::newRow("first letter of No, lower case") << "n" << 1 << "No";
        // "Y" alone already completes to "Yes", so the "e" and "s" that follow have to take the
        // place of the completed rest and not be added to it.
        QTest::newRow("the whole item") << "Yes" << 0 << "Yes";
        // Text that begins no item stays as typed, with index -1 for no choice.
        QTest::newRow("no item begins so") << "Q" << -1 << "Q";
    }

    void typedTextInAListIsCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, shown);
        Wizard wizard;
        wizard->RFID_ComboBox->setFocus();
        // Makes sure that the keys go to the list itself and not to its inner text field.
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
        // The order matters: changing this list empties the authentication mode, so the mode is
        // picked afterwards. Were Enter to run the change event, the mode would be gone below.
        pick(wizard->RFID_ComboBox, QStringLiteral("Yes"));
        click(wizard->Auth_Mode_CheckBox);
        pick(wizard->Auth_Mode_ComboBox, QStringLiteral("SNMP backend"));
        wizard->RFID_ComboBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(wizard->RFID_ComboBox->currentIndex(), 0);
        QCOMPARE(wizard->Auth_Mode_ComboBox->currentText(), QStringLiteral("SNMP backend"));
        QVERIFY(wizard.log.messages.isEmpty());
    }

    // Enter, main or keypad, on the focused button presses it as a click
    // does: Next refuses an unanswered page with its message, and once the
    // page is answered moves on. A held key presses once.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The events are built by hand because the auto-repeat flag, which marks the presses of a
        // held key, can't be given to QTest's key clicks.
        const auto press = [&](QWidget *target, bool held) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), held);
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(), held);
            QApplication::sendEvent(target, &up);
        };
        // What a mouse click brings up serves as the expected result, so no message text is
        // written out here. The block closes that window before the one under test is opened.
        QStringList clicked;
        {
            Wizard byMouse;
            click(byMouse->Next_btn);
            clicked = shownMessages(byMouse.log);
        }
        // With no message to expect, the comparisons below would also hold for a key that did
        // nothing.
        QVERIFY(!clicked.isEmpty());

        Wizard wizard;
        wizard->Next_btn->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), wizard->Next_btn);
        press(wizard->Next_btn, false);
        QCOMPARE(shownMessages(wizard.log), clicked);
        // The log is not cleared before this repeat, so a second press would add to the messages
        // and make the list longer than the one expected.
        press(wizard->Next_btn, true);
        QCOMPARE(shownMessages(wizard.log), clicked);
        QCOMPARE(wizard.currentPage(), QStringLiteral("System_sheet"));

        // The refusal's messages have to go, because the log must be empty once the answered page
        // lets Next through.
        wizard.log.clear();
        chooseOnSystemPage(wizard, {QStringLiteral("Yes"), QStringLiteral("Wi-Fi"), QString()});
        wizard->Next_btn->setFocus(Qt::TabFocusReason);
        press(wizard->Next_btn, false);
        QCOMPARE(wizard.currentPage(), QStringLiteral("Network_Wifi_TabSheet"));
        QCOMPARE(shownMessages(wizard.log), QStringList());

        // In an edit Enter does nothing.
        typeText(wizard->Wifi_SSID_Edit, QStringLiteral("Depot"));
        const StepView view = viewOf(wizard);
        press(wizard->Wifi_SSID_Edit, false);
        QCOMPARE(viewOf(wizard), view);
        QCOMPARE(wizard->Wifi_SSID_Edit->text(), QStringLiteral("Depot"));
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    // No Ctrl combination types, keypad keys included, with or without the
    // key's text, whatever else it carries; Ctrl+Alt is how AltGr arrives,
    // and types its character.
    void ctrlTypesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("ssid");
        const int ctrl = Qt::ControlModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Ctrl+keypad 1") << int(Qt::Key_1) << "1" << (ctrl | keypad) << "Depot";
        // Without text, a field that made the digit from the key code would still give itself
        // away.
        QTest::newRow("Ctrl+keypad 0 without text") << int(Qt::Key_0) << "" << (ctrl | keypad) << "Depot";
        QTest::newRow("Ctrl+1 of the main row") << int(Qt::Key_1) << "1" << ctrl << "Depot";
        QTest::newRow("Ctrl+keypad +") << int(Qt::Key_Plus) << "+" << (ctrl | keypad) << "Depot";
        QTest::newRow("Ctrl+keypad .") << int(Qt::Key_Period) << "." << (ctrl | keypad) << "Depot";
        QTest::newRow("Ctrl+Meta+x") << int(Qt::Key_X) << "x" << (ctrl | int(Qt::MetaModifier)) << "Depot";
        QTest::newRow("Ctrl+Shift+keypad 1") << int(Qt::Key_1) << "1" << (ctrl | keypad | int(Qt::ShiftModifier))
                                             << "Depot";
        // This row and the next must type. They show that the keys do reach the edit, so "Depot"
        // in the rows above means refused and not lost.
        QTest::newRow("keypad 1 alone") << int(Qt::Key_1) << "1" << keypad << "Depot1";
        QTest::newRow("AltGr @ (German layout)") << int(Qt::Key_At) << "@" << (ctrl | int(Qt::AltModifier))
                                                 << "Depot@";
    }

    void ctrlTypesNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, ssid);
        // Declared before the window so that it is destroyed after it: the folder still exists for
        // as long as the window does.
        QTemporaryDir folder;
        Wizard wizard;
        wizard->ConfigPath = folder.filePath(QStringLiteral("bay-1"));
        chooseOnSystemPage(wizard, {QStringLiteral("No"), QStringLiteral("Wi-Fi"), QString()});
        click(wizard->Next_btn);
        fillPage(wizard);  // SSID "Depot", caret at its end
        QLineEdit *edit = wizard->Wifi_SSID_Edit;
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit->text(), ssid);
        // The loop ends at the last page and nowhere else, so Next has to succeed on the pages
        // between; the answers given above must leave none of them unanswered.
        while (wizard.currentPage() != u"End_TabSheet")
            click(wizard->Next_btn);
        click(wizard->Save_btn);
        QFile saved(wizard->ConfigPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The colon before and the line break after mark out the whole value: a saved "Depot1"
        // doesn't pass for "Depot".
        QVERIFY2(saved.readAll().contains(":" + ssid.toLatin1() + "\r\n"), qPrintable(ssid));
    }

    // In a list a Ctrl combination types nothing either: the choice stays. The
    // keypad digit alone types, and clears the choice.
    void ctrlTypesNothingInAList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("kept");
        const int ctrl = Qt::ControlModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Ctrl+keypad 9") << int(Qt::Key_9) << "9" << (ctrl | keypad) << "8" << true;
        QTest::newRow("Ctrl+keypad 9 without text") << int(Qt::Key_9) << "" << (ctrl | keypad) << "8" << true;
        QTest::newRow("Ctrl+Shift+keypad 9") << int(Qt::Key_9) << "9" << (ctrl | keypad | int(Qt::ShiftModifier))
                                             << "8" << true;
        QTest::newRow("Ctrl+9 of the main row") << int(Qt::Key_9) << "9" << ctrl << "8" << true;
        QTest::newRow("keypad 9 alone") << int(Qt::Key_9) << "9" << keypad << "89" << false;
    }

    void ctrlTypesNothingInAList()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(bool, kept);
        Wizard wizard;
        TForm1 &form = *wizard.form;
        click(form.Max_Charge_Time_CheckBox);
        pick(form.Max_Time_ComboBox, QStringLiteral("8"));
        const int picked = form.Max_Time_ComboBox->currentIndex();
        // An unpicked list would have index -1, and the rows that keep the choice would then
        // compare -1 with -1.
        QVERIFY(picked >= 0);
        const WizardChoices before = form.Choices();
        form.Max_Time_ComboBox->setFocus();
        // The caret goes behind the "8" with nothing selected, so a typed 9 gives "89". Over a
        // selected text it would give "9".
        form.Max_Time_ComboBox->lineEdit()->end(false);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.Max_Time_ComboBox->currentText(), shown);
        QCOMPARE(form.Max_Time_ComboBox->currentIndex(), kept ? picked : -1);
        // Works in both directions: a refused key must leave the snapshot equal, and the bare
        // digit must change it as well as the list.
        QCOMPARE(form.Choices() == before, kept);
        QCOMPARE(shownMessages(wizard.log), QStringList());
    }

    void digitsOnlyEditsTakeOnlyDigitsFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("a letter") << "1a" << "1";
        QTest::newRow("a Latin-1 letter") << "1é" << "1";
        QTest::newRow("a character of Windows-1252") << "1€" << "1";
        // Arrives as one key whose text is two units long, so a check of a single unit would not
        // be enough.
        QTest::newRow("beyond 16 bits (a surrogate pair)") << "1😀" << "1";
        // Unicode counts this character as a digit, and so does QChar::isDigit, so the field has
        // to test for 0 to 9 itself.
        QTest::newRow("a digit of another script") << "1٣" << "1";
    }

    void digitsOnlyEditsTakeOnlyDigitsFromTheKeyboard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Wizard wizard;
        // Digits only, no length limit.
        auto *port = reachControl<QLineEdit>(wizard, QStringLiteral("Trap_Server_Port_Edit"));
        // Takes away the start text "162", which would otherwise be part of the result. As the
        // field has no length limit, a missing character can be put down to the digits rule.
        port->clear();
        port->setFocus();
        typeAtFocus(typed);
        QCOMPARE(port->text(), kept);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
