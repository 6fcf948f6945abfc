// The window's part of the program.
#include "app/Unit1.h"
#include "app/depot_window.h"
#include "app/desktop_identity.h"
#include "app/open_configuration.h"
#include "app/program_parts.h"
#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/window_system.h"

#include <QFileInfo>

PROGRAM_PART_ENTRY(int &argc, char **argv)
{
    if (const int wrong = cli::judgeWindowFile(argc, argv); wrong != cli::ExitOk)
        return wrong;
    const auto application = platform::openWindowSystem(argc, argv, TForm1::DesignedSize);
    try {
        // What Qt's options leave is the file or depot to open, if any.
        const QStringList file = QCoreApplication::arguments().mid(1);
        if (!file.isEmpty() && QFileInfo(file.front()).isDir()) {
            DepotWindow depot(file.front());
            presentToDesktop(*application, depot);
            depot.show();
            application->exec();
            return 0;
        }
        // The first frame shows the System page only: the others are built when first needed.
        TForm1 Form1(nullptr, TForm1::Pages::BuildWhenNeeded);
        presentToDesktop(*application, Form1);
        Form1.show();
        if (!file.isEmpty())
            openConfiguration(Form1, file.front());
        application->exec();
    } catch (...) {
        platform::reportCurrentException();
    }
    return 0;
}
