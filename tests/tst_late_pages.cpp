// The window as the program opens it: the first frame holds the System page's
// controls only, and every other page is built when first shown or first
// needed. A page built late is the page a window built at once shows (its
// controls, values, fonts, limits, names a screen reader speaks and tab
// order), and the file saved is the same.
#include "app/open_configuration.h"
#include "core/config_file.h"
#include "sample_chargers.h"
#include "wizard_actions.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

constexpr auto kLate = TForm1::Pages::BuildWhenNeeded;

// What a user meets of each named control below `part`, one line each.
QStringList describe(const QWidget *part)
{
    QStringList lines;
    for (const QWidget *w : part->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w));
        QStringList line{w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                         QString::number(w->x()), QString::number(w->y()), QString::number(w->width()),
                         QString::number(w->height()), w->isVisibleTo(part) ? "shown" : "hidden",
                         w->isEnabled() ? "enabled" : "disabled", w->font().family(),
                         QString::number(w->font().pixelSize()), QString::number(w->font().bold()),
                         accessible ? accessible->text(QAccessible::Name) : QString()};
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            line << edit->text() << QString::number(edit->maxLength()) << QString::number(edit->echoMode())
                 << edit->property("digitsOnly").toString();
        if (const auto *list = qobject_cast<const QComboBox *>(w))
            line << QString::number(list->currentIndex()) << list->currentText() << QString::number(list->count())
                 << (list->lineEdit() ? list->lineEdit()->accessibleName() : QString());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            line << button->text() << QString::number(button->isChecked());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            line << label->text() << (label->buddy() ? label->buddy()->objectName() : QString());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            line << group->title();
        lines << line.join(u'|');
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The named controls that take Tab, in the window's tab order.
QStringList tabChain(const QWidget *window)
{
    QStringList names;
    for (const QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names << w->objectName();
    }
    return names;
}

// The controls Tab lands on, from the first control of the page on display
// round the window; then the page on display and the file after each of
// Ctrl+Tab, Ctrl+PageDown and Ctrl+PageUp.
QStringList tabRound(Wizard &wizard)
{
    wizard->activateWindow();
    if (!QTest::qWaitForWindowActive(wizard.form.get()))
        return {"window not active"};
    QWidget *page = wizard->PageControl->currentWidget();
    QWidget *first = nullptr;
    for (QWidget *w = wizard->nextInFocusChain(); w != wizard.form.get() && !first; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            first = w;
    }
    if (!first)
        return {};
    first->setFocus(Qt::TabFocusReason);
    QStringList landed;
    for (int i = 0; i < 30; ++i) {
        QWidget *focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();  // a list's text field: the list
        landed << (focus ? focus->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The keys with which a tab row switches pages, on the page's first control.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_PageUp}) {
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, key, Qt::ControlModifier);
        landed << wizard.currentPage() << QString::fromLatin1(composeConfigFile(wizard->Choices()));
    }
    return landed;
}

// The named controls that take Tab in the window's tab order, of the frame
// and the pages shown so far.
QStringList tabChainOfShown(const TForm1 &form, const QList<QWidget *> &shown)
{
    QStringList names;
    for (const QString &name : tabChain(&form)) {
        const QWidget *w = form.findChild<QWidget *>(name);
        bool hidden = false;
        for (int page = 0; page < form.PageControl->count(); ++page) {
            QWidget *sheet = form.PageControl->widget(page);
            if (sheet->isAncestorOf(w) && !shown.contains(sheet))
                hidden = true;
        }
        if (!hidden)
            names << name;
    }
    return names;
}

// Wi-Fi and an OCPP backend: a route whose pages are built in another order
// than the tabs stand in (the Wi-Fi tab comes after the OCPP one).
void chooseWifiAndOcpp(Wizard &wizard)
{
    pick(wizard->RFID_ComboBox, 1);
    click(wizard->Network_IF_CheckBox);
    pick(wizard->Comm_IF_ComboBox, 0);
    click(wizard->Auth_Mode_CheckBox);
    pick(wizard->Auth_Mode_ComboBox, 2);
    if (seenOnSystemPage(*wizard.form, wizard->Offline_Charge_ComboBox))
        pick(wizard->Offline_Charge_ComboBox, QStringLiteral("Denied"));
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LatePagesTest : public QObject {
    Q_OBJECT
private slots:
    void firstFrameHoldsTheSystemPageOnly()
    {
        Wizard wizard(kLate);
        for (int page = 1; page < wizard->PageControl->count(); ++page)
            QVERIFY2(wizard->PageControl->widget(page)->children().isEmpty(),
                     qPrintable(wizard->PageControl->widget(page)->objectName()));
        Wizard built(TForm1::Pages::BuildAll);
        QCOMPARE(describe(wizard->System_sheet), describe(built->System_sheet));
        QCOMPARE(tabChain(wizard.form.get()), tabChainOfShown(*built.form, {built->System_sheet}));
        // Untouched, it saves what a window built at once saves.
        QCOMPARE(composeConfigFile(wizard->Choices()), composeConfigFile(built->Choices()));
    }

    // Opening a file fills pages never shown; Next through every page shows
    // each as a window built at once shows it, and Save writes the file back.
    void openedFileShownPageByPage_data() { addSampleChargerRows(); }
    void openedFileShownPageByPage()
    {
        QFETCH(WizardChoices, choices);
        const QByteArray bytes = composeConfigFile(choices);
        const QList<QStringList> late = openAndWalk(kLate, bytes);
        const QList<QStringList> built = openAndWalk(TForm1::Pages::BuildAll, bytes);
        QCOMPARE(late.size(), built.size());
        for (qsizetype i = 0; i < late.size(); ++i)
            QCOMPARE(late[i], built[i]);
    }

    // Save straight after opening, no page visited, writes the same bytes.
    void saveRightAfterOpening_data() { addSampleChargerRows(); }
    void saveRightAfterOpening()
    {
        QFETCH(WizardChoices, choices);
        QTemporaryDir dir;
        const QByteArray bytes = composeConfigFile(choices);
        const QString path = writeFile(dir, "NorvoEVSEConfig", bytes);
        Wizard late(kLate);
        QVERIFY(openConfiguration(*late.form, path));
        QVERIFY(QFile::remove(path));
        late->Save_btnClick();
        QCOMPARE(readFile(path), bytes);
    }

    // A route that builds the Wi-Fi page before the OCPP page, whose tab
    // comes first: Tab still goes round each page in the designed order,
    // Ctrl+Tab switches no page, and a screen reader hears the same names.
    void pagesBuiltOutOfTabOrder()
    {
        const QList<QStringList> late = walkWifiAndOcpp(kLate);
        const QList<QStringList> built = walkWifiAndOcpp(TForm1::Pages::BuildAll);
        QCOMPARE(late.size(), built.size());
        for (qsizetype i = 0; i < late.size(); ++i)
            QCOMPARE(late[i], built[i]);
        QCOMPARE(late.front(), (QStringList{"Network_Wifi_TabSheet", "Auth_OCPP_sheet", "End_TabSheet"}));
    }

private:
    // Opens a file holding `bytes`, then shows page after page with Next
    // (what the page holds, the tab chain and the messages), and saves.
    static QList<QStringList> openAndWalk(TForm1::Pages pages, const QByteArray &bytes)
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "NorvoEVSEConfig", bytes);
        Wizard wizard(pages);
        QList<QStringList> seen;
        if (!openConfiguration(*wizard.form, path))
            return {{"not opened"}};
        seen << tabChain(wizard.form.get()) << wizard.log.takeTexts();
        while (wizard->CurrentStep != StepFinish) {
            seen << describe(wizard->PageControl->currentWidget());
            click(wizard->Next_btn);
        }
        QFile::remove(path);
        click(wizard->Save_btn);
        seen << wizard.log.takeTexts() << QStringList{QString::number(readFile(path) == bytes)};
        return seen;
    }

    // The pages of the route, then for each what describe(), the tab chain
    // and a round of Tab give, then the file.
    static QList<QStringList> walkWifiAndOcpp(TForm1::Pages pages)
    {
        Wizard wizard(pages);
        chooseWifiAndOcpp(wizard);
        QStringList route;
        QList<QWidget *> shown{wizard->System_sheet};
        QList<QStringList> seen;
        while (wizard->CurrentStep != StepFinish) {
            click(wizard->Next_btn);
            route << wizard.currentPage();
            shown << wizard->PageControl->currentWidget();
            seen << describe(wizard->PageControl->currentWidget()) << tabChainOfShown(*wizard.form, shown)
                 << tabRound(wizard) << wizard.log.takeTexts();
            fillPage(wizard);
        }
        seen.prepend(route);
        seen << QStringList{QString::fromLatin1(composeConfigFile(wizard->Choices()))};
        return seen;
    }
};

QTEST_MAIN(LatePagesTest)
#include "tst_late_pages.moc"
