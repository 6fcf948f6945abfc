// oskel-wizard: the charger configuration wizard.
#include "app/Unit1.h"
#include "app/desktop_identity.h"
#include "cli/cli.h"
#include "platform/messages.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {
// Without a display Qt would abort; say so in one line instead.
bool displayAvailable()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write, which is reported
    // like any other, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // With arguments: a command-line mode, which needs no display.
    if (argc > 1)
        return cli::run(argc, argv);
    if (!displayAvailable()) {
        std::fputs("oskel-wizard: no display to open the window on (set DISPLAY, or "
                   "QT_QPA_PLATFORM=offscreen)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    presentToDesktop(application);
    try {
        TForm1 Form1;
        Form1.show();
        application.exec();
    } catch (...) {
        platform::reportCurrentException();
    }
    return 0;
}
