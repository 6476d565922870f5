// The least a Qt Widgets program costs to start and to keep: one empty main
// window, shown and idle. bench_window measures Kontrolix against it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
