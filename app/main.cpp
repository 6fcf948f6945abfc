// oskel-wizard: the charger configuration wizard.
#include "app/Unit1.h"
#include "app/open_configuration.h"
#include "app/desktop_identity.h"
#include "cli/cli.h"
#include "platform/messages.h"

#include <QApplication>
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
    // A file alone opens the window on it; with options, a command-line
    // mode, which needs no display.
    const bool fileToOpen = argc == 2 && argv[1][0] != '-';
    if (argc > 1 && !fileToOpen)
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
        if (fileToOpen)
            openConfiguration(Form1, QApplication::arguments().at(1));
        application.exec();
    } catch (...) {
        platform::reportCurrentException();
    }
    return 0;
}
