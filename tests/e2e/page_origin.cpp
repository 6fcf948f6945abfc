// Prints where the pages of the wizard window start, in window coordinates
// ("x y"): the end-to-end test adds the designed positions of the controls to
// it. The tab row above the pages takes what height the theme and fonts give.
#include "app/Unit1.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QPoint origin = form.System_sheet->mapTo(&form, QPoint(0, 0));
    std::printf("%d %d\n", origin.x(), origin.y());
    return 0;
}
