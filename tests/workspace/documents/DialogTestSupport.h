#pragma once
// Running modal dialogs in tests: the action runs once the dialog's event loop has started, on
// whatever modal window is then on top, so a test can fill a dialog and press its buttons.
#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

// Runs `action` on the top modal window of the type T as soon as one appears.
template <class T>
void WhenModal(std::function<void(T &)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto *dialog = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(*dialog);
        }
    });
    poll->start();
}

// Records the web addresses the program opens instead of starting a browser.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "record");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "record");
    }
    ~OpenedUrls() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList urls;

public slots:
    void record(const QUrl &url) { urls << url.toString(); }
};
