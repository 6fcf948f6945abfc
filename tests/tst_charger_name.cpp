// Which charger names can name a folder, and which two names count as one.
#include "cli/charger_name.h"

#include <QTest>

class ChargerNameTest : public QObject {
    Q_OBJECT
private slots:
    // Names the command line cannot hand over as they are (blanks around a
    // cell are dropped) are judged here too.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusedFor");  // a part of the message; empty: accepted
        const QString device = QStringLiteral("is a device name on Windows");
        const QString dotOrBlank = QStringLiteral("ends in a dot or a blank");
        QTest::newRow("plain") << QStringLiteral("bay-7") << QString();
        QTest::newRow("accents and a dot inside") << QStringLiteral("Dépôt.Nord") << QString();
        QTest::newRow("device name inside a longer one") << QStringLiteral("CONSOLE") << QString();
        QTest::newRow("COM10 is no device") << QStringLiteral("COM10") << QString();
        QTest::newRow("COM0 is no device") << QStringLiteral("COM0") << QString();
        QTest::newRow("255 bytes") << QString(255, u'n') << QString();
        QTest::newRow("con") << QStringLiteral("con") << device;
        QTest::newRow("Lpt1 with two extensions") << QStringLiteral("Lpt1.tar.gz") << device;
        QTest::newRow("AUX with a blank") << QStringLiteral("AUX ") << device;
        QTest::newRow("trailing blank") << QStringLiteral("bay-7 ") << dotOrBlank;
        QTest::newRow("trailing no-break space") << QStringLiteral("bay-7\u00A0") << dotOrBlank;
        QTest::newRow("trailing dots") << QStringLiteral("bay-7..") << dotOrBlank;
        QTest::newRow("DEL") << QStringLiteral("bay\x7F") << QStringLiteral("control character (U+007F)");
        QTest::newRow("NEL") << QStringLiteral("bay\u0085") << QStringLiteral("control character (U+0085)");
        QTest::newRow("left-to-right isolate") << QStringLiteral("bay\u2066-7") << QStringLiteral("formatting character (U+2066)");
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFbay") << QStringLiteral("formatting character (U+FEFF)");
        QTest::newRow("256 bytes in 128 characters") << QString(128, QChar(0xE9)) << QStringLiteral("longer than the 255 bytes");
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusedFor);
        const QString problem = cli::chargerNameProblem(name);
        if (refusedFor.isEmpty())
            QCOMPARE(problem, QString());
        else
            QVERIFY2(problem.contains(refusedFor), qPrintable(problem));
    }

    void sameName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << QStringLiteral("bay-7") << QStringLiteral("bay-7") << true;
        QTest::newRow("case") << QStringLiteral("Bay-7") << QStringLiteral("bAY-7") << true;
        QTest::newRow("composed and decomposed") << QStringLiteral("Caf\u00E9") << QStringLiteral("Cafe\u0301") << true;
        QTest::newRow("decomposed, other case") << QStringLiteral("CAF\u00C9") << QStringLiteral("cafe\u0301") << true;
        QTest::newRow("accent and none") << QStringLiteral("Caf\u00E9") << QStringLiteral("Cafe") << false;
        QTest::newRow("different") << QStringLiteral("bay-7") << QStringLiteral("bay-8") << false;
    }

    void sameName()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(cli::chargerNameKey(first) == cli::chargerNameKey(second), same);
    }
};

QTEST_MAIN(ChargerNameTest)
#include "tst_charger_name.moc"
