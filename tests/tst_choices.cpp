// The choice lists, the key labels and the authentication-mode code.
#include "core/choices.h"
#include "core/conditions.h"

#include <QTest>

// Checks that positions picked in the RFID and authentication-mode lists turn into the right mode
// code, backend route and list contents, and that key labels keep their text and position. One
// table of positions serves two tests: the first compares the code and routing functions with
// expected columns, the second compares the conditions on a WizardChoices with those routing
// functions. The tests share no state.
class ChoicesTest : public QObject {
    Q_OBJECT
private slots:
    // A row holds two list positions, with -1 for no choice. A chosen mode's code equals its
    // position with RFID "Yes" (0) and is one more with "No" (1): "OCPP backend" is 3 in the first
    // list, and 2 + 1 = 3 in the second.
    void authModeCodeAndRouting_data()
    {
        QTest::addColumn<int>("rfid");
        QTest::addColumn<int>("authMode");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("snmp");
        QTest::addColumn<bool>("ocpp");
        // With RFID "Yes" the list holds all four modes, with "No" it lacks "RFID card".
        QTest::newRow("Yes, RFID card") << 0 << 0 << 0 << false << false;
        QTest::newRow("Yes, SNMP backend") << 0 << 1 << 1 << true << false;
        QTest::newRow("Yes, No authentication") << 0 << 2 << 2 << false << false;
        QTest::newRow("Yes, OCPP backend") << 0 << 3 << 3 << false << true;
        QTest::newRow("No, SNMP backend") << 1 << 0 << 1 << true << false;
        QTest::newRow("No, No authentication") << 1 << 1 << 2 << false << false;
        QTest::newRow("No, OCPP backend") << 1 << 2 << 3 << false << true;
        QTest::newRow("Yes, no mode") << 0 << -1 << -1 << false << false;
        QTest::newRow("No, no mode") << 1 << -1 << -1 << false << false;
        QTest::newRow("no RFID choice, index 0") << -1 << 0 << -1 << false << false;
        QTest::newRow("no RFID choice, index 2") << -1 << 2 << -1 << false << false;
        QTest::newRow("no RFID choice, index 3") << -1 << 3 << -1 << false << false;
    }
    void authModeCodeAndRouting()
    {
        QFETCH(int, rfid);
        QFETCH(int, authMode);
        QTEST(AuthModeCode(rfid, authMode), "code");
        QTEST(UsesSnmpBackend(rfid, authMode), "snmp");
        QTEST(UsesOcppBackend(rfid, authMode), "ocpp");
    }

    // What the list shows and where the route goes differ only without an
    // RFID choice: the list then reads as the one for "No", while no route
    // or file has a backend without an RFID choice.
    void backendAsShownAndAsRouted()
    {
        QFETCH(int, rfid);
        QFETCH(int, authMode);
        WizardChoices c;
        c.rfid = rfid;
        c.authMode = authMode;
        c.authModeChecked = true;
        const bool routed = UsesSnmpBackend(rfid, authMode) || UsesOcppBackend(rfid, authMode);
        QCOMPARE(backendRouted(c), routed);
        QCOMPARE(backendApplies(c), routed);
        // At rfid -1 and authMode 0 the routed side is false, but the list read as for "No" has
        // "SNMP backend" at 0, so backendChosen is expected to be true.
        QCOMPARE(backendChosen(c), rfid == -1 ? UsesSnmpBackend(1, authMode) || UsesOcppBackend(1, authMode) : routed);
        QCOMPARE(localListApplies(c), rfid == 0 && authMode == 3);
        c.authModeChecked = false;
        QVERIFY(!backendApplies(c));
    }
    void backendAsShownAndAsRouted_data() { authModeCodeAndRouting_data(); }

    void authModeListFollowsRfid()
    {
        QCOMPARE(optionTexts(authModeItemsFor(0)),
                 QStringList({"RFID card", "SNMP backend", "No authentication", "OCPP backend"}));
        const QStringList withoutReader{"SNMP backend", "No authentication", "OCPP backend"};
        QCOMPARE(optionTexts(authModeItemsFor(1)), withoutReader);
        QCOMPARE(optionTexts(authModeItemsFor(-1)), withoutReader);
    }

    void passPhraseAndWepKeyShareTheLabel()
    {
        QCOMPARE(Config_Keys[KeyWifiPassPhrase], "PWD:");
        QCOMPARE(Config_Keys[KeyWepKey], "PWD:");
        // The numbers pin the enum positions: an entry inserted before either key fails here even
        // if the labels still match.
        QCOMPARE(int(KeyWifiPassPhrase), 23);
        QCOMPARE(int(KeyWepKey), 33);
        QCOMPARE(Config_Keys[KeyResetChargerTime], "Reset Charger Time:");
        QCOMPARE(Config_Keys[KeyWifiProtocol], "WiFi Prorocol:");
    }
};

QTEST_APPLESS_MAIN(ChoicesTest)
#include "tst_choices.moc"
