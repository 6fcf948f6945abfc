#include "app/desktop_identity.h"

#include <QGuiApplication>

QIcon wizardIcon()
{
    const QIcon drawing =
        QIcon::fromTheme(QString::fromLatin1(kDesktopEntryName),
                         QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(kDesktopEntryName))));
    // The sizes a task bar shows. An X window carries its icon in one
    // property of at most 256 KiB: the 256-pixel drawing alone does not fit,
    // and an icon that does not fit is not shown at all.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawing.pixmap(QSize(size, size)));
    return icon;
}

void presentToDesktop(QGuiApplication &application)
{
    application.setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
    application.setWindowIcon(wizardIcon());
}
