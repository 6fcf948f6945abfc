// oskel-wizard: the charger configuration wizard.
#include "app/Unit1.h"
#include "app/open_configuration.h"
#include "app/desktop_identity.h"
#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/window_system.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f) then fails the write, which is reported
    // like any other, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The program's own options choose a command-line mode, which needs no
    // display; Qt's standard options, and a configuration file to open, are
    // for the window.
    if (cli::requested(argc, argv))
        return cli::run(argc, argv);
    if (const int wrong = cli::judgeWindowFile(argc, argv); wrong != cli::ExitOk)
        return wrong;
    const auto application = platform::openWindowSystem(argc, argv, TForm1::DesignedSize);
    try {
        // The first frame shows the System page only: the others are built when first needed.
        TForm1 Form1(nullptr, TForm1::Pages::BuildWhenNeeded);
        presentToDesktop(*application, Form1);
        Form1.show();
        // What Qt's options leave is the file to open, if any.
        if (const QStringList file = QCoreApplication::arguments().mid(1); !file.isEmpty())
            openConfiguration(Form1, file.front());
        application->exec();
    } catch (...) {
        platform::reportCurrentException();
    }
    return 0;
}
