// The program block: the single-instance guard, start-up, the splash, the main window and the
// event loop.
#include "platform/AppPaths.h"
#include "platform/InstanceGuard.h"
#include "platform/TerminationSignals.h"
#include "workspace/documents/DocumentWorkspace.h"
#include "workspace/documents/SynMemo.h"
#include "workspace/shell/SplashForm.h"
#include "workspace/shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTabBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

void reportOnStderr(const QString &text)
{
    std::fprintf(stderr, "velvor: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString productTitle = QStringLiteral("Velvor HTML Editor");
    QApplication::setApplicationName(QStringLiteral("velvor"));
    QApplication::setApplicationDisplayName(productTitle);
    const QStringList arguments = QApplication::arguments().mid(1);

    // A later start hands its command line to the running instance and ends here.
    QString guardError;
    InstanceGuard guard(DefaultInstanceServerPath(&guardError));
    InstanceGuard::Outcome outcome = InstanceGuard::Outcome::Unguarded;
    if (!guard.ServerPath().isEmpty()) {
        outcome = guard.Start(arguments, QDir::currentPath());
        guardError = guard.ErrorText();
    }
    switch (outcome) {
    case InstanceGuard::Outcome::HandedOver:
        return 0;
    case InstanceGuard::Outcome::HandOverFailed:
        reportOnStderr(guardError);
        return 1;
    case InstanceGuard::Outcome::Unguarded:
        reportOnStderr(guardError);
        break;
    case InstanceGuard::Outcome::FirstInstance:
        break;
    }

    InitAppPaths();
    ShowSplash();

    QMainWindow window;
    window.setWindowTitle(productTitle);
    // The documents: the shared source editor above the tab strip.
    auto *centre = new QWidget(&window);
    auto *editor = new TSynMemo(centre);
    DocumentWorkspace workspace(editor, centre);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    layout->addWidget(workspace.TabBar());
    window.setCentralWidget(centre);
    SetWorkspace(&workspace);
    guard.SetInstanceCallback([&window](const QStringList &strings) { HandleInstanceMessage(&window, strings); });
    RunAfterFirstShow(&window, [arguments] {
        HideSplash();
        OpenStartupDocuments(arguments, StartupDocModes::OpenNothing, QString(), {});
    });
    InstallTerminationHandler([&window] { window.close(); });
    window.show();
    return app.exec();
}
