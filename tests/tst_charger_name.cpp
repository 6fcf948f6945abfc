// Which charger names can name a folder, and which two names count as one.
#include "cli/charger_name.h"

#include <QTest>

// Table-driven checks of two functions: chargerNameProblem(), which returns an empty text for a
// name it accepts and otherwise a message, and chargerNameKey(), whose results are equal for names
// that count as one. A new case needs only a new data row.
class ChargerNameTest : public QObject {
    Q_OBJECT
private slots:
    // Names the command line cannot hand over as they are (blanks around a
    // cell are dropped) are judged here too.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        // Only a part of the message is compared, so the reason is fixed while the wording around
        // it may change.
        QTest::addColumn<QString>("refusedFor");  // a part of the message; empty: accepted
        const QString device = QStringLiteral("is a device name on Windows");
        const QString dotOrBlank = QStringLiteral("ends in a dot or a blank");
        QTest::newRow("plain") << QStringLiteral("bay-7") << QString();
        QTest::newRow("accents and a dot inside") << QStringLiteral("Dépôt.Nord") << QString();
        // Sharing the first letters of a device name is not enough: CONSOLE begins with CON and is
        // accepted.
        QTest::newRow("device name inside a longer one") << QStringLiteral("CONSOLE") << QString();
        QTest::newRow("COM10 is no device") << QStringLiteral("COM10") << QString();
        // The superscript one alone would make a device name, as a row below shows; the
        // superscript zero after it makes the name a longer one.
        QTest::newRow("COM with a superscript ten is no device") << QStringLiteral("COM\u00B9\u2070") << QString();
        QTest::newRow("CONIN without its dollar") << QStringLiteral("CONIN") << QString();
        QTest::newRow("a name of marks on letters") << QStringLiteral("e\u0301") << QString();
        // The limit is inclusive, and each n takes one byte in UTF-8.
        QTest::newRow("255 bytes") << QString(255, u'n') << QString();
        QTest::newRow("con") << QStringLiteral("con") << device;
        // What counts is the part before the first dot, whatever its case: Lpt1 here, not
        // Lpt1.tar.
        QTest::newRow("Lpt1 with two extensions") << QStringLiteral("Lpt1.tar.gz") << device;
        // This name also ends in a blank, yet the device message is expected, so that reason has
        // to win over dotOrBlank.
        QTest::newRow("AUX with a blank") << QStringLiteral("AUX ") << device;
        QTest::newRow("COM0") << QStringLiteral("COM0") << device;
        QTest::newRow("lpt0.txt") << QStringLiteral("lpt0.txt") << device;
        QTest::newRow("COM superscript one") << QStringLiteral("COM\u00B9") << device;
        QTest::newRow("com superscript two with an extension") << QStringLiteral("com\u00B2.log") << device;
        QTest::newRow("LPT superscript three") << QStringLiteral("LPT\u00B3") << device;
        QTest::newRow("CONIN$") << QStringLiteral("CONIN$") << device;
        QTest::newRow("conout$.txt") << QStringLiteral("conout$.txt") << device;
        QTest::newRow("CON.txt") << QStringLiteral("CON.txt") << device;
        const QString notOnWindows = QStringLiteral("which Windows does not allow in a folder name");
        // Each character goes into the middle of a name, as in bay<-7, so that no rule about the
        // end of a name can be what refuses it.
        for (const char *c : {"<", ">", ":", "\"", "|", "?", "*"})
            QTest::newRow(qPrintable(QStringLiteral("holds %1").arg(QLatin1String(c))))
                << QStringLiteral("bay%1-7").arg(QLatin1String(c)) << notOnWindows;
        // For names without one visible character. The same characters after visible text are
        // refused for another reason, as the rows on invisible endings show.
        const QString nothing = QStringLiteral("shows nothing");
        QTest::newRow("ideographic space") << QStringLiteral("\u3000") << nothing;
        QTest::newRow("Hangul filler") << QStringLiteral("\u3164") << nothing;
        QTest::newRow("Braille blank") << QStringLiteral("\u2800\u2800") << nothing;
        QTest::newRow("a lone combining mark") << QStringLiteral("\u0301") << nothing;
        QTest::newRow("trailing blank") << QStringLiteral("bay-7 ") << dotOrBlank;
        QTest::newRow("trailing no-break space") << QStringLiteral("bay-7\u00A0") << dotOrBlank;
        QTest::newRow("trailing dots") << QStringLiteral("bay-7..") << dotOrBlank;
        // The message has to give the code point as U+ and four hexadecimal digits.
        QTest::newRow("DEL") << QStringLiteral("bay\x7F") << QStringLiteral("control character (U+007F)");
        QTest::newRow("NEL") << QStringLiteral("bay\u0085") << QStringLiteral("control character (U+0085)");
        // Formatting characters are refused wherever they stand: in the middle here, at the start
        // in the next row.
        QTest::newRow("left-to-right isolate") << QStringLiteral("bay\u2066-7") << QStringLiteral("formatting character (U+2066)");
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFbay") << QStringLiteral("formatting character (U+FEFF)");
        const QString invisible = QStringLiteral("ends in an invisible character");
        QTest::newRow("ending in a combining grapheme joiner") << QStringLiteral("x\u034F") << invisible;
        QTest::newRow("ending in a variation selector") << QStringLiteral("bay-7\uFE0F") << invisible;
        // This selector lies beyond U+FFFF and takes two QChars, so looking at the last QChar
        // alone would not recognise it.
        QTest::newRow("ending in a supplementary variation selector") << QStringLiteral("bay\U000E0100") << invisible;
        QTest::newRow("ending in a Khmer inherent vowel") << QStringLiteral("bay\u17B5") << invisible;
        QTest::newRow("ending in a Hangul filler") << QStringLiteral("bay\u3164") << invisible;
        QTest::newRow("ending in a Braille blank") << QStringLiteral("bay\u2800") << invisible;
        QTest::newRow("ending in a visible accent") << QStringLiteral("Cafe\u0301") << QString();
        // The selector is accepted after a symbol whose look it picks, here a heart, while the
        // same U+FE0F after the 7 of bay-7 is refused above.
        QTest::newRow("a symbol's look picked at the end") << QStringLiteral("bay \u2764\uFE0F") << QString();
        // The length is measured in UTF-8 bytes, not characters: U+00E9 takes two, so 128 of them
        // make 256, one over the limit.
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
        // One spelling has a single character for the accented letter, the other an e with a
        // combining accent; both look alike and must give one key.
        QTest::newRow("composed and decomposed") << QStringLiteral("Caf\u00E9") << QStringLiteral("Cafe\u0301") << true;
        QTest::newRow("decomposed, other case") << QStringLiteral("CAF\u00C9") << QStringLiteral("cafe\u0301") << true;
        // The key keeps accents: only case and the way of composing a letter are evened out.
        QTest::newRow("accent and none") << QStringLiteral("Caf\u00E9") << QStringLiteral("Cafe") << false;
        QTest::newRow("different") << QStringLiteral("bay-7") << QStringLiteral("bay-8") << false;
    }

    void sameName()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        // Compares the keys with each other and not with a fixed text, so the form of a key is
        // left open.
        QCOMPARE(cli::chargerNameKey(first) == cli::chargerNameKey(second), same);
    }
};

QTEST_MAIN(ChargerNameTest)
#include "tst_charger_name.moc"
