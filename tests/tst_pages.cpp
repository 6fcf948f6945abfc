// What --check says a line needs is each condition's meaning in the file's
// own words (core/conditions.cpp): for choices the window can save, where a
// section's page is in the file and its wider conditions hold, its narrowest
// condition holds exactly when the written file has one of the lines its
// wording quotes. The same for the two backends, which the file names by
// their "Authentication Mode:" line.
#include "core/config_file.h"
#include "core/pages.h"
#include "core/sections.h"
#include "reachable_choices.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// A condition stated in the file, and where the file states it.
struct Stated {
    Condition condition = nullptr;
    std::function<bool(const WizardChoices &)> where;
    const char *words = nullptr;
};

// The lines the words quote: "WiFi DHCP:1" of "\"WiFi DHCP:1\" (a static address)".
QList<QByteArray> quotedLines(const char *words)
{
    QList<QByteArray> lines;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : quoted.globalMatch(QLatin1String(words)))
        lines << match.captured(1).toLatin1();
    return lines;
}

bool fileHasOneOf(const QByteArray &file, const QList<QByteArray> &lines)
{
    const QList<QByteArray> written = file.split('\n');
    return std::any_of(written.cbegin(), written.cend(),
                       [&](const QByteArray &line) { return lines.contains(line.chopped(line.endsWith('\r'))); });
}

} // namespace

Q_DECLARE_METATYPE(Stated)

class PagesTest : public QObject {
    Q_OBJECT

    struct Saved {
        WizardChoices choices;
        QByteArray file;
    };
    std::vector<Saved> saved_;

private slots:
    void initTestCase()
    {
        QRandomGenerator random(20261218);
        const auto pick = [&random](int lo, int hi) { return int(random.bounded(qint64(lo), qint64(hi) + 1)); };
        for (int run = 0; run < 1500; ++run) {
            if (const std::optional<WizardChoices> c = reachable::choices(pick))
                saved_.push_back({*c, composeConfigFile(*c)});
        }
    }

    void conditionsInTheFilesWords_data()
    {
        QTest::addColumn<Stated>("stated");
        for (const Section &section : kSections) {
            Condition narrowest = nullptr;
            for (const Condition condition : section.when)
                narrowest = condition ? condition : narrowest;
            if (!narrowest)
                continue;
            const Section *of = &section;
            const auto where = [of, narrowest](const WizardChoices &c) {
                if (!settingsChosen(c) || !pageInFile(of->page, c))
                    return false;
                return std::all_of(of->when.cbegin(), of->when.cend(), [&](Condition wider) {
                    return !wider || wider == narrowest || wider(c);
                });
            };
            QTest::addRow("%s section of %s", kFields[section.fields.front().field].name, pageName(section.page))
                << Stated{narrowest, where, writtenOnlyWith(section)};
        }
        for (const Condition backend : {Condition(snmpBackendRouted), Condition(ocppBackendRouted)})
            QTest::addRow("%s", inTheFilesWords(backend)) << Stated{backend, settingsChosen, inTheFilesWords(backend)};
    }

    void conditionsInTheFilesWords()
    {
        QFETCH(Stated, stated);
        QVERIFY(stated.words);
        const QList<QByteArray> lines = quotedLines(stated.words);
        QVERIFY(!lines.isEmpty());
        int holds = 0;
        int fails = 0;
        for (const auto &[choices, file] : saved_) {
            if (!stated.where(choices))
                continue;
            const bool condition = stated.condition(choices);
            (condition ? holds : fails) += 1;
            if (fileHasOneOf(file, lines) != condition)
                QFAIL(qPrintable(QStringLiteral("the condition %1, but the file has %2 of %3:\n%4")
                                     .arg(condition ? "holds" : "fails", condition ? "none" : "one",
                                          QLatin1String(stated.words), QString::fromLatin1(file))));
        }
        // Both sides met, so that the words were put to the test.
        QVERIFY2(holds > 0 && fails > 0, qPrintable(QStringLiteral("%1 hold, %2 fail").arg(holds).arg(fails)));
    }
};

QTEST_GUILESS_MAIN(PagesTest)
#include "tst_pages.moc"
