// The font files the window's process loads: only those of the faces its
// controls show. A program of its own, so that no earlier test has loaded a
// face first.
#include "wizard_actions.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// The font files mapped into this process now.
QSet<QString> mappedFontFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read /proc/self/maps");
    static const QRegularExpression fontFile(QStringLiteral(R"((/\S+\.(?:ttf|ttc|otf|pfb|pfa))$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QSet<QString> files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = fontFile.match(QString::fromLocal8Bit(line));
        if (match.hasMatch())
            files << match.captured(1);
    }
    return files;
}

} // namespace

class WindowFacesTest : public QObject {
    Q_OBJECT
private slots:
    // Every page reached as a user reaches it, its late controls made then,
    // and painted: each face loaded is one some control is drawn in. A new
    // text field lays out its empty text in the application's font before it
    // takes its own, which would load the desktop's face for nothing. Message
    // boxes and menus still take the desktop's font.
    void controlsLoadOnlyTheFacesTheyShow()
    {
        const QFont desktop = QGuiApplication::font();
        QSet<QString> loaded;
        QSet<QString> shown;
        for (WizardPage page : {WizardPage::System, WizardPage::Wifi, WizardPage::ThreeG,
                                WizardPage::Ocpp, WizardPage::Snmp, WizardPage::Finish}) {
            Wizard wizard;
            reachPage(wizard, page);
            if (page == WizardPage::Finish)
                QCOMPARE(wizard->CurrentStep, StepFinish);
            wizard->grab();
            QCOMPARE(QGuiApplication::font(), desktop);
            loaded |= mappedFontFiles();
            for (const QWidget *control : wizard->findChildren<QWidget *>())
                shown << QFontInfo(control->font()).family();
        }
        QVERIFY(!loaded.isEmpty());
        for (const QString &file : std::as_const(loaded)) {
            // A font file added again names its families; the window is gone by now.
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
            const bool showsOne = std::any_of(families.cbegin(), families.cend(),
                                              [&](const QString &family) { return shown.contains(family); });
            QVERIFY2(showsOne, qPrintable(QStringLiteral("%1 (%2) is loaded, but the window shows only %3")
                                              .arg(file, families.join(u", "),
                                                   QStringList(shown.cbegin(), shown.cend()).join(u", "))));
        }
    }
};

QTEST_MAIN(WindowFacesTest)
#include "tst_window_faces.moc"
