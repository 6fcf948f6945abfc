// The start-up benchmark's baseline: the smallest Qt Widgets program that
// shows a window of the wizard's size (509 x 557) and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(509, 557);
    window.show();
    return application.exec();
}
