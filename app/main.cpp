// The program block: start-up, the main window and the event loop.
#include "platform/AppPaths.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString productTitle = QStringLiteral("Velvor HTML Editor");
    QApplication::setApplicationName(QStringLiteral("velvor"));
    QApplication::setApplicationDisplayName(productTitle);
    InitAppPaths();

    QMainWindow window;
    window.setWindowTitle(productTitle);
    InstallTerminationHandler([&window] { window.close(); });
    window.show();
    return app.exec();
}
