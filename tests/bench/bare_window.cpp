// The least a Qt Widgets program costs to start and to keep while it shows
// what Kontrolix shows when idle: a window of the same size and place with a
// line of text (a QLabel, so the font machinery is loaded as in any window
// with text), shown and idle. bench_window measures Kontrolix against it.
//
//   bare_window [WIDTH HEIGHT X Y]   the window's size and place; the screen's
//                                    available area without them
//   bare_window --empty              an empty 640x480 window, no text
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool empty = argc == 2 && std::strcmp(argv[1], "--empty") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (empty) {
        window.resize(640, 480);
    } else {
        QRect place = QGuiApplication::primaryScreen()->availableGeometry();
        if (argc == 5)
            place = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[1]),
                          std::atoi(argv[2]));
        window.setCentralWidget(new QLabel(QStringLiteral("Kontrolix"), &window));
        window.setGeometry(place);
    }
    window.show();
    return QApplication::exec();
}
