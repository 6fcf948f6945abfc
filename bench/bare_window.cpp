// The start-up benchmark's baseline: a plain Qt Widgets program that shows a
// window of the wizard's size (509 x 557) with one label in the wizard's font.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFont(QFont(QStringLiteral("Tahoma"), 8));
    window.setFixedSize(509, 557);
    QLabel label(QStringLiteral("Charger"), &window);
    label.move(16, 16);
    window.show();
    return application.exec();
}
