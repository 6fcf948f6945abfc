// The window's part of the program.
#include "app/Unit1.h"
#include "app/desktop_identity.h"
#include "app/open_configuration.h"
#include "app/program_parts.h"
#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/window_system.h"

PROGRAM_PART_ENTRY(int &argc, char **argv)
{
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
