#include "platform/window_system.h"

#include "platform/program_message.h"
#include "platform/window_scale.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QList>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt says while it opens the display: shown afterwards when the display
// opens; otherwise the first of it is the reason given in the one line.
QList<HeldMessage> heldMessages;

// Whether Qt looked for its Wayland platform plugin and found none, or a
// Wayland desktop without X is all there is and the plugin is not installed.
bool waylandPluginMissing()
{
    const bool notFound = std::any_of(heldMessages.cbegin(), heldMessages.cend(), [](const HeldMessage &held) {
        return held.text.contains(QLatin1String("platform plugin \"wayland\""));
    });
    if (notFound)
        return true;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    for (const QString &folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << folder;
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland*")}).isEmpty())
            return false;
    }
    return true;
}

void holdWhileOpening(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, QByteArray(context.category), text});
        return;
    }
    const QString reason = heldMessages.isEmpty() ? text : heldMessages.front().text;
    const QByteArray display = qgetenv("DISPLAY");
    const QString line = programMessage(
        waylandPluginMissing()
            ? QStringLiteral("the window cannot open on Wayland: Qt's Wayland platform plugin is not installed "
                             "(install it with: apt install qt6-wayland)")
        : display.isEmpty()
            ? QStringLiteral("no display to open the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)")
            : QStringLiteral("cannot open the display \"%1\": %2").arg(QString::fromLocal8Bit(display), reason));
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    // Qt aborts after a fatal message; end here instead, without a core dump.
    std::_Exit(1);
}

std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileOpening);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
    return application;
}

// The factor to set as QT_SCALE_FACTOR so that a window of `client` fits
// the screen it opens on (the primary one), or 0 when it fits as it is.
double fittingScaleFactor(QSize client)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const double desktop = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * desktop).toSize();
    const double scale = fittingScale(desktop, client, available);
    if (scale >= desktop)
        return 0;
    const double given = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    return (given > 0 ? given : 1.0) * scale / desktop;
}

} // namespace

std::unique_ptr<QApplication> openWindowSystem(int &argc, char **argv, QSize window)
{
    // QApplication takes its options out of argv; a second one gets them again.
    const std::vector<char *> given(argv, argv + argc + 1);
    auto application = openApplication(argc, argv);
    if (const double factor = fittingScaleFactor(window); factor > 0) {
        // Qt takes its scale once, when the application object is made.
        application.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
        std::copy(given.begin(), given.end(), argv);
        argc = int(given.size()) - 1;
        application = openApplication(argc, argv);
    }
    return application;
}

} // namespace platform
