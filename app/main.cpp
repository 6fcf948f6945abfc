// oskel-wizard: the charger configuration wizard.
#include "app/Unit1.h"
#include "app/desktop_identity.h"
#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/window_system.h"

int main(int argc, char *argv[])
{
    // The program's own options choose a command-line mode, which needs no
    // display; Qt's standard options alone are for the window.
    if (cli::requested(argc, argv))
        return cli::run(argc, argv);
    const auto application = platform::openWindowSystem(argc, argv);
    presentToDesktop(*application);
    try {
        TForm1 Form1;
        Form1.show();
        application->exec();
    } catch (...) {
        platform::reportCurrentException();
    }
    return 0;
}
