#pragma once
// Running modal dialogs in tests: an action runs once the dialog's event loop has started, on the
// modal window then on top, so a test can fill a dialog and press its buttons.
#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

// What holds the actions of WhenModal still waiting for their dialog. Each test's end drops them
// (test_main.cpp), so that an answer meant for a dialog that never came cannot answer a dialog of a
// later test.
QObject &PendingModalActions();
void DropPendingModalActions();

// Runs `action` on the top modal window of the type T as soon as one appears, made active.
template <class T>
void WhenModal(std::function<void(T &)> action)
{
    auto *poll = new QTimer(&PendingModalActions());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto *dialog = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            // The offscreen platform has no window manager to activate the new window.
            QApplication::setActiveWindow(dialog);
            action(*dialog);
        }
    });
    poll->start();
}

// Records the web addresses the program opens instead of starting a browser, while it lives.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls();
    ~OpenedUrls() override;
    QStringList urls;

public slots:
    void record(const QUrl &url);
};
