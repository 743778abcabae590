// The reference of the start-up benchmark: the least a Qt Widgets program
// does to put a window on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal window"));
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}
