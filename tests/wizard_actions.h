// Longer user actions for the window tests of the entry rules and the
// navigation: choosing on the System page, entering text that the octet
// edits would refuse from the keyboard, filling a page so that it passes.
#pragma once

#include "testsupport.h"

#include "app/field_widgets.h"
#include "core/navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

// The control of the window with this object name.
template <typename Control>
Control *control(const Wizard &wizard, const QString &name)
{
    auto *found = wizard->findChild<Control *>(name);
    if (!found)
        qFatal("the window has no control %s", qPrintable(name));
    return found;
}

// Whether a control of the System page is what a user sees (and clicks) at
// its centre, or something stacked above it covers it there.
inline bool seenOnSystemPage(const TForm1 &form, const QWidget *part)
{
    const QWidget *seen = form.System_sheet->childAt(part->geometry().center());
    return seen == part || part->isAncestorOf(seen);
}

// What the user chooses on the System page. An empty text leaves the
// control alone: no RFID choice, "Network setting" or "Authentication
// mode" left clear.
struct SystemChoices {
    QString rfid;
    QString commInterface;
    QString authMode;
    bool resetToDefault = false;
};

// Makes the choices by clicks and picks, in the order a user would; picks
// "Denied" for the offline charge when the row has come into view. "Reset to
// default setting" comes last, since it locks the page.
inline void chooseOnSystemPage(Wizard &wizard, const SystemChoices &choices)
{
    TForm1 &form = *wizard.form;
    if (!choices.rfid.isEmpty())
        pick(form.RFID_ComboBox, choices.rfid);
    if (!choices.commInterface.isEmpty()) {
        click(form.Network_IF_CheckBox);
        pick(form.Comm_IF_ComboBox, choices.commInterface);
    }
    if (!choices.authMode.isEmpty()) {
        click(form.Auth_Mode_CheckBox);
        pick(form.Auth_Mode_ComboBox, choices.authMode);
    }
    if (seenOnSystemPage(form, form.Offline_Charge_ComboBox))
        pick(form.Offline_Charge_ComboBox, QStringLiteral("Denied"));
    if (choices.resetToDefault)
        click(form.Default_CheckBox);
}

// Replaces an edit's text as a user does: select all and delete, then type;
// text that a digits-only edit would refuse from the keyboard is pasted.
inline void enterText(QLineEdit *edit, const QString &text)
{
    if (!edit->text().isEmpty())
        clearText(edit);
    if (text.isEmpty())
        return;
    const bool digits = std::all_of(text.cbegin(), text.cend(),
                                    [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (edit->property("digitsOnly").toBool() && !digits)
        pasteText(edit, text);
    else
        typeText(edit, text);
}

inline void enterOctets(const Wizard &wizard, const QString &prefix, const QStringList &octets)
{
    for (int i = 0; i < octets.size(); ++i)
        enterText(control<QLineEdit>(wizard, prefix + QString::number(i) + "_Edit"), octets[i]);
}

// Fills the page on display with entries that pass its check.
inline void fillPage(Wizard &wizard)
{
    TForm1 &form = *wizard.form;
    const QWidget *page = form.PageControl->currentWidget();
    if (page == form.Network_Wifi_TabSheet) {
        pick(form.Wifi_Network_Mode_ComboBox, QStringLiteral("DHCP"));
        pick(form.Wifi_Protocol_ComboBox, QStringLiteral("None"));
        enterText(form.Wifi_SSID_Edit, QStringLiteral("Depot"));
    } else if (page == form.Network_3G_sheet) {
        enterText(form.Network_3G_Operator_Edit, QStringLiteral("Carrier"));
        enterText(form.Network_3G_APN_Edit, QStringLiteral("internet"));
        enterOctets(wizard, QStringLiteral("VPN_IP"), {"10", "0", "0", "1"});
        enterText(form.VPN_Name_Edit, QStringLiteral("vpn"));
        enterText(form.VPN_PWD_Edit, QStringLiteral("pw"));
        enterText(form.VPN_PSK_Edit, QStringLiteral("psk"));
    } else if (page == form.Auth_OCPP_sheet) {
        pick(form.OCPP_http_security_ComboBox, QStringLiteral("Https and json"));
        enterText(form.OCPP_Server_URL_Edit, QStringLiteral("wss://cs.example/ocpp"));
        enterText(form.OCPP_User_ID_Edit, QStringLiteral("station"));
        if (form.OCPP_Sub_GroupBox->isVisible())
            pick(form.OCPP_Local_List_ComboBox, QStringLiteral("Disable"));
    } else if (page == form.Auth_SNMP_sheet) {
        enterOctets(wizard, QStringLiteral("SNMP_IP"), {"10", "0", "0", "2"});
    }
}

// The System page's choices of the shortest route through `page`.
inline SystemChoices routeThrough(WizardPage page)
{
    switch (page) {
    case WizardPage::Wifi:
        return {QStringLiteral("No"), QStringLiteral("Wi-Fi"), QString()};
    case WizardPage::ThreeG:
        return {QStringLiteral("No"), QStringLiteral("3G"), QString()};
    case WizardPage::Ocpp:
        return {QStringLiteral("No"), QString(), QStringLiteral("OCPP backend")};
    case WizardPage::Snmp:
        return {QStringLiteral("No"), QString(), QStringLiteral("SNMP backend")};
    case WizardPage::System:
    case WizardPage::Finish:
        break;
    }
    return {QStringLiteral("No"), QString(), QString()};
}

// Brings `page` on screen as a user does in a new window: the choices of a
// route through it on the System page, then Next, each page on the way
// filled so that it passes.
inline void reachPage(Wizard &wizard, WizardPage page)
{
    if (page == WizardPage::System)
        return;
    chooseOnSystemPage(wizard, routeThrough(page));
    const QWidget *sheet = wizard->SheetOf(page);
    while (wizard->PageControl->currentWidget() != sheet && wizard->CurrentStep != StepFinish
           && !QTest::currentTestFailed()) {
        fillPage(wizard);
        click(wizard->Next_btn);
    }
    QVERIFY2(wizard->PageControl->currentWidget() == sheet, pageName(page));
}

// The page of the field shown by the control with this object name (its
// list, edit, check box or an octet of its address).
inline WizardPage pageOfControl(const QString &name)
{
    for (const FieldWidgetNames &names : kFieldWidgets) {
        QStringList controls{QLatin1String(names.control)};
        if (names.checkBox)
            controls << QLatin1String(names.checkBox);
        for (int octet = 0; kFields[names.field].address && octet < 4; ++octet)
            controls << octetEditName(names.field, octet);
        if (controls.contains(name))
            return kFields[names.field].page;
    }
    qFatal("no field is shown by a control named %s", qPrintable(name));
}

// The field control with this object name, its page reached as a user reaches it.
template <typename Control>
Control *reachControl(Wizard &wizard, const QString &name)
{
    reachPage(wizard, pageOfControl(name));
    return control<Control>(wizard, name);
}

// What the window shows of its step, to compare before and after a press.
struct StepView {
    int step = 0;
    QStringList visibleTabs;
    QString page;
    QString nextCaption;
    bool backShown = false;
    QWidget *focus = nullptr;
    bool operator==(const StepView &) const = default;
};

inline StepView viewOf(const Wizard &wizard)
{
    return {wizard->CurrentStep, wizard.visibleTabs(), wizard.currentPage(),
            wizard->Next_btn->text(), wizard->Back_btn->isVisible(), wizard->focusWidget()};
}

inline char *toString(const StepView &view)
{
    return qstrdup(qPrintable(QStringLiteral("step %1, tabs [%2], page %3, Next \"%4\", Back %5, focus %6")
                                  .arg(view.step)
                                  .arg(view.visibleTabs.join(", "), view.page, view.nextCaption,
                                       view.backShown ? "shown" : "hidden",
                                       view.focus ? view.focus->objectName() : "none")));
}

// The messages shown so far, one line each: "<title>: <text>" for a message
// box, "error report: <text>" for the application's error report.
inline QStringList shownMessages(const MessageLog &log)
{
    QStringList lines;
    for (const platform::ShownMessage &message : log.messages) {
        const QString head = message.kind == platform::MessageKind::Error      ? QStringLiteral("error report")
                           : message.kind == platform::MessageKind::Question ? message.title + QStringLiteral(" question")
                                                                             : message.title;
        lines << head + QStringLiteral(": ") + message.text;
    }
    return lines;
}
