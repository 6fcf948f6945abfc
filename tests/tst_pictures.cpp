// Pictures of every page for a person to look at: set WIZARD_PICTURES_DIR to a
// folder and each page of a fresh window is written there as a PNG.
#include "testsupport.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPage()
    {
        const QString folder = qEnvironmentVariable("WIZARD_PICTURES_DIR");
        if (folder.isEmpty())
            QSKIP("WIZARD_PICTURES_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        Wizard wizard;
        QTabWidget *pages = wizard->PageControl;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setTabVisible(i, true);
            pages->setCurrentIndex(i);
            const QString name = QStringLiteral("%1-%2.png").arg(i + 1).arg(pages->widget(i)->objectName());
            QVERIFY(wizard->grab().save(QDir(folder).filePath(name)));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
