// KESTRO05: starts the main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTRO05"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KESTRO05"));
    window.setFixedSize(800, 574);
    window.show();
    return app.exec();
}
