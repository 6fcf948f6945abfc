#include "app/desktop_identity.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// The built-in copy is a PNG: read as one, so that no image-format plugin is
// loaded to guess what it is.
QImage builtInDrawing()
{
    QImageReader reader(QStringLiteral(":/icons/%1.png").arg(QLatin1String(kDesktopEntryName)),
                        QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Runs its work once the window has painted its first frame and shown it.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget &window, std::function<void()> work)
        : QObject(&window), work_(std::move(work))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The painted frame is shown on the loop's next turn; the work
            // waits for the turn after it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    auto *timer = new QTimer(this);
                    timer->setSingleShot(true);
                    connect(timer, &QTimer::timeout, this, [this] {
                        work_();
                        deleteLater();
                    });
                    timer->start(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

QIcon wizardIcon()
{
    const QString name = QString::fromLatin1(kDesktopEntryName);
    const bool installed = QIcon::hasThemeIcon(name);
    const QIcon theme = installed ? QIcon::fromTheme(name) : QIcon();
    const QImage drawing = installed ? QImage() : builtInDrawing();
    // The sizes a task bar shows. An X window carries its icon in one
    // property of at most 256 KiB: the 256-pixel drawing alone does not fit,
    // and an icon that does not fit is not shown at all.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(installed ? theme.pixmap(QSize(size, size))
                                 : QPixmap::fromImage(drawing.scaled(size, size, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation)));
    }
    return icon;
}

void presentToDesktop(QGuiApplication &application)
{
    application.setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
    application.setWindowIcon(wizardIcon());
}

void presentToDesktop(QGuiApplication &application, QWidget &window)
{
    application.setDesktopFileName(QString::fromLatin1(kDesktopEntryName));
    new AfterFirstPaint(window, [&application] { application.setWindowIcon(wizardIcon()); });
}
