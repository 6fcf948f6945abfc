// The font files the window's process loads: only those of the faces its
// controls show. A program of its own, so that no earlier test has loaded a
// face first.
#include "wizard_actions.h"

#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>
#include <QTabBar>
#include <QTextLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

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

// The faces that draw a control's text: its own font's, and the faces Qt
// takes for characters that font lacks (the mask of a pass phrase, say).
QSet<QString> facesDrawing(const QWidget *control)
{
    QStringList texts;
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        texts << edit->displayText();
    else if (const auto *label = qobject_cast<const QLabel *>(control))
        texts << label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        texts << button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(control))
        texts << group->title();
    else if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    } else if (const auto *tabs = qobject_cast<const QTabBar *>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    QSet<QString> faces{QFontInfo(control->font()).family()};
    for (const QString &text : std::as_const(texts)) {
        QTextLayout layout(text, control->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns())
            faces << run.rawFont().familyName();
    }
    return faces;
}

// Tab through the page's controls and use each as a user may: a list opened
// with Alt+Down and closed with Escape, turned with the wheel; an edit typed
// into (a pass phrase's mask too is drawn then), its text selected by a
// double click and by Ctrl+A.
void useThePageByKeyboardAndMouse(Wizard &wizard)
{
    const QWidget *page = wizard->PageControl->currentWidget();
    for (int press = 0; press < 8; ++press) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || !page->isAncestorOf(focused))
            break;
        if (auto *list = qobject_cast<QComboBox *>(focused)) {
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            turnWheel(wizard.form.get(), list->mapTo(wizard.form.get(), list->rect().center()), 1);
            turnWheel(wizard.form.get(), list->mapTo(wizard.form.get(), list->rect().center()), -1);
        } else if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
            QTest::keyClicks(edit, QStringLiteral("7"));
            QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_End);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

} // namespace

class WindowFacesTest : public QObject {
    Q_OBJECT
private slots:
    // Every page reached as a user reaches it, its late controls made then,
    // used by keyboard and mouse, and painted: each face a window loads is
    // one that some control's text is drawn in. A new text field lays out its
    // empty text in the application's font before it takes its own, which
    // would load the desktop's face for nothing. Message boxes and menus still
    // take the desktop's font.
    void controlsLoadOnlyTheFacesTheyShow()
    {
        struct Window {
            const char *page;
            QSet<QString> newlyLoaded;
            QSet<QString> shown;
        };
        const QFont desktop = QGuiApplication::font();
        QSet<QString> loadedBefore;
        std::vector<Window> windows;
        for (WizardPage page : {WizardPage::System, WizardPage::Wifi, WizardPage::ThreeG,
                                WizardPage::Ocpp, WizardPage::Snmp, WizardPage::Finish}) {
            Wizard wizard;
            reachPage(wizard, page);
            if (page == WizardPage::Finish)
                QCOMPARE(wizard->CurrentStep, StepFinish);
            useThePageByKeyboardAndMouse(wizard);
            wizard->grab();
            QCOMPARE(QGuiApplication::font(), desktop);
            Window window{pageName(page), mappedFontFiles() - loadedBefore, {}};
            for (const QWidget *control : wizard->findChildren<QWidget *>())
                window.shown |= facesDrawing(control);
            // Faces loaded to tell what is drawn count as this window's too.
            loadedBefore = mappedFontFiles();
            windows.push_back(window);
        }
        QVERIFY(!loadedBefore.isEmpty());
        // A font file added again names its families; the windows are gone by now.
        for (const Window &window : windows) {
            for (const QString &file : window.newlyLoaded) {
                const QStringList families =
                    QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
                const bool showsOne = std::any_of(families.cbegin(), families.cend(),
                                                  [&](const QString &family) { return window.shown.contains(family); });
                QVERIFY2(showsOne, qPrintable(QStringLiteral("%1: %2 (%3) is loaded, but the window shows only %4")
                                                  .arg(QLatin1String(window.page), file, families.join(u", "),
                                                       QStringList(window.shown.cbegin(), window.shown.cend())
                                                           .join(u", "))));
            }
        }
    }
};

QTEST_MAIN(WindowFacesTest)
#include "tst_window_faces.moc"
