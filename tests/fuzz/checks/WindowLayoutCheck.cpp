// Saved bar layouts: any bytes are applied to a laid-out main window or refused without a crash; a
// refused layout leaves the window as it was, and the layout of a window that took one passes the
// same check again (its own next save is read back at the next start). One changed byte of a saved
// layout (a dock area number) once crashed every start inside Qt's restore.
#include "FuzzChecks.h"

#include "platform/WindowLayout.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

namespace FuzzChecks {

namespace {

// The layouts of this check carry this version stamp, as the program's own do.
constexpr int layoutVersion = 1;

// A main window shaped like the program's: toolbars in two lines, a dock widget at the left and
// a central widget, shown on the offscreen platform so that every layout is laid out.
QMainWindow &layoutWindow()
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "window-layout-check";
        static char *argv[] = {name, nullptr};
        // Never destroyed: when libFuzzer ends the process, Qt's thread data goes before static
        // objects do, and an application destroyed after it crashes on the way out.
        new QApplication(argc, argv);
    }
    static QMainWindow *window = [] {
        auto *made = new QMainWindow;
        made->setCentralWidget(new QLabel(QStringLiteral("page")));
        for (const char *name : {"tbStandard", "tbFormat", "tbInsert"}) {
            QToolBar *bar = made->addToolBar(QLatin1String(name));
            bar->setObjectName(QLatin1String(name));
            bar->addAction(QStringLiteral("item"));
        }
        made->addToolBarBreak();
        QToolBar *last = made->addToolBar(QStringLiteral("tbBrowsers"));
        last->setObjectName(QStringLiteral("tbBrowsers"));
        auto *dock = new QDockWidget(QStringLiteral("Resources"), made);
        dock->setObjectName(QStringLiteral("pnlBrowserHost"));
        dock->setWidget(new QLabel(QStringLiteral("panel")));
        made->addDockWidget(Qt::LeftDockWidgetArea, dock);
        made->resize(800, 600);
        made->show();
        return made;
    }();
    return *window;
}

void layOut(QMainWindow &window)
{
    QCoreApplication::sendPostedEvents();
    window.layout()->activate();
}

} // namespace

QString WindowLayoutViolation(QByteArrayView input)
{
    QMainWindow &window = layoutWindow();
    static const QByteArray startLayout = window.saveState(layoutVersion);
    const QByteArray layout = input.toByteArray();
    const QByteArray before = window.saveState(layoutVersion);
    const bool passes = WindowLayout::Problem(layout, layoutVersion).isEmpty();
    QString reason;
    const bool restored = WindowLayout::Restore(window, layout, layoutVersion, &reason);
    layOut(window);
    QString violation;
    if (restored != reason.isEmpty())
        violation = QStringLiteral("a layout was refused without a reason, or taken with one");
    else if (!passes && window.saveState(layoutVersion) != before)
        violation = QStringLiteral("a refused layout changed the window");
    else if (restored && !WindowLayout::Problem(window.saveState(layoutVersion), layoutVersion).isEmpty())
        violation = QStringLiteral("the layout of a window that took one does not pass the check: ")
                    + WindowLayout::Problem(window.saveState(layoutVersion), layoutVersion);
    window.restoreState(startLayout, layoutVersion);
    layOut(window);
    return violation;
}

} // namespace FuzzChecks
