// Preloaded into a Qt Widgets program (LD_PRELOAD), this library waits for the
// first top-level window to paint its first frame, reports it on stderr and
// quits the application's event loop, so the program ends on its usual path.
//
// It lets the installation test see the installed program open its window and
// lets the start-up benchmark time "start to first painted frame and exit"
// for any program without changing the program.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

namespace {

class FirstFrameWatcher final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::Popup) {
                done_ = true;
                std::fprintf(stderr, "first-frame: \"%s\" %dx%d\n",
                             qPrintable(widget->windowTitle()), widget->width(), widget->height());
                // Queued: the frame is painted and flushed before the loop ends.
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

void watchForFirstFrame()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameWatcher(app));
}

} // namespace

// Runs from the application object's constructor.
Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)
