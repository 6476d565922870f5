#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Контроликс"));
    window.setWindowTitle(QStringLiteral("Контроликс"));
    window.show();
    return app.exec();
}
