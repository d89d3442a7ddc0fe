// The yardstick of the start-up benchmark: a bare Qt main window with a label, shown at once. The
// benchmark watches it come on the display as it watches the editor's main window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare window")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
