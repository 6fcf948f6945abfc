// What the window writes, it reads back: for random choice sets the window
// can reach and save (pasted control characters, every character of
// Windows-1252 and beyond, the longest texts), the composed file is read
// without a refusal into choices that compose the same bytes, and its answers
// and its sheet row give it back. And what no window writes is named.
//
//   WIZARD_READ_BACK_SEED   the seed (default: a fixed one, so a run repeats)
//   WIZARD_READ_BACK_SETS   how many choice sets (default 3000)
#include "core/config_file.h"
#include "core/reading_back.h"
#include "core/value_rules.h"
#include "reachable_choices.h"
#include "round_trip.h"
#include "sample_chargers.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr quint32 kDefaultSeed = 20261215;

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

bool holdsPastedControl(const QByteArray &file)
{
    return std::any_of(file.cbegin(), file.cend(), [](char c) {
        return (c >= 0 && c < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
    });
}

// A file the window writes for an open Wi-Fi network named `ssid`.
QByteArray fileWithSsid(const QByteArray &ssid)
{
    return composeConfigFile(openWifiChoices(QStringLiteral("@"))).replace("SSID:@", "SSID:" + ssid);
}

} // namespace

class ReadingBackTest : public QObject {
    Q_OBJECT

private slots:
    void composedFilesComeBack()
    {
        const quint32 seed = quint32(fromEnvironment("WIZARD_READ_BACK_SEED", int(kDefaultSeed)));
        const int sets = fromEnvironment("WIZARD_READ_BACK_SETS", 3000);
        QRandomGenerator random(seed);
        const auto pick = [&random](int lo, int hi) { return int(random.bounded(qint64(lo), qint64(hi) + 1)); };
        int composed = 0;
        int pasted = 0;
        for (int n = 0; n < sets; ++n) {
            const std::optional<WizardChoices> choices = reachable::choices(pick);
            if (!choices)
                continue;
            ++composed;
            const QByteArray file = composeConfigFile(*choices);
            pasted += holdsPastedControl(file);
            const QString fault = round_trip::composedFault(*choices);
            if (!fault.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1 (WIZARD_READ_BACK_SEED), set %2: %3\nfile: %4")
                                     .arg(seed).arg(n).arg(fault, QString::fromLatin1(file.toPercentEncoding(" :./-_")))));
        }
        // The law was put to the cases it is about.
        QVERIFY2(composed > sets / 2, qPrintable(QString::number(composed)));
        QVERIFY2(pasted > composed / 4, qPrintable(QString::number(pasted)));
    }

    // Whether one field's change shows in the file is told from the writer's
    // table, without composing: the same verdict as composing both files, for
    // a field put back as the window starts or changed at random, on reachable
    // choice sets and on what their files read back as.
    void sameFileToldWithoutComposing()
    {
        const quint32 seed = quint32(fromEnvironment("WIZARD_READ_BACK_SEED", int(kDefaultSeed)));
        const int sets = fromEnvironment("WIZARD_READ_BACK_SETS", 3000) / 3;  // each tried on every field
        QRandomGenerator random(seed);
        const auto pick = [&random](int lo, int hi) { return int(random.bounded(qint64(lo), qint64(hi) + 1)); };
        const WizardChoices start;
        std::array<int, 2> verdicts{};
        for (int n = 0; n < sets; ++n) {
            const std::optional<WizardChoices> reached = reachable::choices(pick);
            if (!reached)
                continue;
            const QByteArray file = composeConfigFile(*reached);
            for (const WizardChoices &choices : {*reached, readConfigFile(file).choices}) {
                const QByteArray before = composeConfigFile(choices);
                for (int f = 0; f < FieldCount; ++f) {
                    const FieldRules &field = kFields[std::size_t(f)];
                    WizardChoices changed = choices;
                    if (pick(0, 1) == 0) {
                        reachable::fillAtRandom(pick, field, changed);
                    } else {
                        copyAnswer(field, start, changed);
                    }
                    const bool same = before == composeConfigFile(changed);
                    if (composesSameFile(choices, changed, FieldId(f)) != same)
                        QFAIL(qPrintable(QStringLiteral("seed %1 (WIZARD_READ_BACK_SEED), set %2, %3: composing "
                                                        "says %4\nfile: %5")
                                             .arg(seed).arg(n).arg(QLatin1String(field.name))
                                             .arg(same ? "the same" : "other bytes",
                                                  QString::fromLatin1(file.toPercentEncoding(" :./-_")))));
                    ++verdicts[same];
                }
            }
        }
        QVERIFY2(verdicts[0] > sets && verdicts[1] > sets, qPrintable(QStringLiteral("%1 %2").arg(verdicts[0]).arg(verdicts[1])));
    }

    // A text value as the file holds it: what an edit keeps from a paste is
    // no finding; a NUL or a byte Windows-1252 leaves unassigned is, named as
    // the answers name a refused character.
    void charactersOfAText_data()
    {
        QTest::addColumn<QByteArray>("ssid");
        QTest::addColumn<QString>("finding");
        QTest::newRow("TAB") << QByteArray("Depot\tNet") << QString();
        QTest::newRow("ESC and BEL") << QByteArray("\x1b]0;x\x07") << QString();
        QTest::newRow("DEL") << QByteArray("a\x7f") << QString();
        QTest::newRow("euro, dagger and y diaeresis") << QByteArray("\x80\x86\x9f\xff") << QString();
        const QByteArray file = fileWithSsid("");
        const qsizetype line = file.left(file.indexOf("SSID:")).count('\n') + 1;
        const QString unassigned = QStringLiteral("f:%1: \"SSID:\" value holds a control character (byte 0x%2)").arg(line);
        for (const char byte : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
            const QString hex = QString::number(uint(static_cast<unsigned char>(byte)), 16);
            QTest::addRow("unassigned 0x%s", qPrintable(hex)) << QByteArray("net") + byte << unassigned.arg(hex);
        }
        // Where the charger's reading of the value ends, and a paste too.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << unassigned.arg("00");
    }

    void charactersOfAText()
    {
        QFETCH(QByteArray, ssid);
        QFETCH(QString, finding);
        const QByteArray file = fileWithSsid(ssid);
        const ConfigReading read = readConfigFile(file);
        QStringList findings;
        for (const ConfigFinding &f : read.findings)
            findings << locatedFinding(QStringLiteral("f"), f);
        QCOMPARE(findings, finding.isEmpty() ? QStringList() : QStringList{finding});
        if (finding.isEmpty())
            QCOMPARE(round_trip::fault(file), QString());
    }

    // The one judge of characters, as the answers and the file use it.
    void judgeOfCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asPasted");
        QTest::addColumn<QString>("problem");
        const QString control = QStringLiteral("holds a control character (U+%1)");
        QTest::newRow("plain") << QStringLiteral("Café €5") << false << QString();
        QTest::newRow("TAB typed") << QStringLiteral("a\tb") << false << control.arg("0009");
        QTest::newRow("TAB pasted") << QStringLiteral("a\tb") << true << QString();
        QTest::newRow("DEL pasted") << QStringLiteral("a\x7f") << true << QString();
        QTest::newRow("LF pasted") << QStringLiteral("a\nb") << true << control.arg("000A");
        QTest::newRow("CR pasted") << QStringLiteral("a\rb") << true << control.arg("000D");
        QTest::newRow("NUL pasted") << QStringLiteral("a\0b") << true << control.arg("0000");
        QTest::newRow("C1 pasted") << QStringLiteral("a\u0081") << true << control.arg("0081");
        QTest::newRow("beyond Windows-1252")
            << QStringLiteral("a\u4e2d") << true
            << QStringLiteral("\"\u4e2d\" cannot be written in the configuration file's character set (Windows-1252)");
        QTest::newRow("a surrogate pair")
            << QStringLiteral("\U0001F600") << false
            << QStringLiteral("\"\U0001F600\" cannot be written in the configuration file's character set (Windows-1252)");
        QTest::newRow("a question mark") << QStringLiteral("?") << false << QString();
    }

    void judgeOfCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, asPasted);
        QFETCH(QString, problem);
        QCOMPARE(characterProblem(judgeCharacters(text, asPasted)), problem);
    }
};

QTEST_GUILESS_MAIN(ReadingBackTest)
#include "tst_reading_back.moc"
