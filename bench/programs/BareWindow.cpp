// The yardstick of the start-up benchmark: a bare Qt main window that writes "shown" on standard
// output once its window has been shown and the event loop has turned, the moment the editor's
// main window reports the same way.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QShowEvent>
#include <QTimer>

#include <cstdio>

namespace {

class BareWindow : public QMainWindow
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QMainWindow::showEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        QTimer::singleShot(0, this, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
        });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare window")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
