// How the window presents itself to the desktop: the desktop entry it names
// is the one the package installs, and its icon is the installed one where an
// icon theme holds it, else the built-in copy.
#include "app/Unit1.h"
#include "app/desktop_identity.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QRgb centreOf(const QIcon &icon)
{
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

class DesktopIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void namesTheInstalledDesktopEntry()
    {
        presentToDesktop(*qGuiApp);
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopEntryName));
        const QString entry = QStringLiteral(WIZARD_SOURCE_DIR "/packaging/%1.desktop")
                                  .arg(QGuiApplication::desktopFileName());
        QVERIFY2(QFileInfo::exists(entry), qPrintable(entry + " does not exist"));
    }

    // The program's own start: the icon is given once the window has painted
    // its first frame, and it is the built-in drawing.
    void windowIconAfterTheFirstFrame()
    {
        QGuiApplication::setWindowIcon(QIcon());
        TForm1 form;
        presentToDesktop(*qGuiApp, form);
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopEntryName));
        QVERIFY(form.windowIcon().isNull());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QIcon builtIn(QStringLiteral(":/icons/%1.png").arg(kDesktopEntryName));
        QTRY_VERIFY(!form.windowIcon().isNull());
        QCOMPARE(centreOf(form.windowIcon()), centreOf(builtIn));
        QCOMPARE(form.windowIcon().availableSizes().size(), 6);
    }

    void windowIcon_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("an icon theme holds the installed icon") << true;
        QTest::newRow("no icon installed: the built-in copy") << false;
    }

    void windowIcon()
    {
        QFETCH(bool, installed);
        // A theme of its own, holding a red square where the installed icon goes.
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        const QString apps = themes.filePath(QStringLiteral("hicolor/256x256/apps"));
        QVERIFY(QDir().mkpath(apps));
        QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=256x256/apps\n\n"
                    "[256x256/apps]\nSize=256\nContext=Applications\nType=Threshold\n");
        index.close();
        if (installed) {
            QImage red(256, 256, QImage::Format_ARGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(QDir(apps).filePath(QStringLiteral("%1.png").arg(kDesktopEntryName))));
        }
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));

        presentToDesktop(*qGuiApp);
        Wizard wizard;
        const QIcon shown = wizard->windowIcon();
        QVERIFY(!shown.isNull());
        const QIcon builtIn(QStringLiteral(":/icons/%1.png").arg(kDesktopEntryName));
        QVERIFY(!builtIn.isNull());
        QCOMPARE(centreOf(shown), installed ? qRgb(255, 0, 0) : centreOf(builtIn));
    }
};

QTEST_MAIN(DesktopIdentityTest)
#include "tst_desktop_identity.moc"
