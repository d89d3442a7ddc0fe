#include "platform/SplashForm.h"

#include "platform/GifResource.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QPointer<TfrmSplash> &splashWindow()
{
    static QPointer<TfrmSplash> window;
    return window;
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace

TfrmSplash::TfrmSplash(int intervalMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The splash never keeps the program running, nor ends it when it closes first.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    if (GeneralUtils::ShowGIFResource(PictureName(), GeneralUtils::ReadStillGIFResource(PictureName()), imgSplash))
        imgSplash->adjustSize();

    tmMainTimer = new QTimer(this);
    tmMainTimer->setObjectName(QStringLiteral("tmMainTimer"));
    tmMainTimer->setSingleShot(true);
    tmMainTimer->setInterval(intervalMs);
    connect(tmMainTimer, &QTimer::timeout, this, [] { HideSplash(); });
    tmMainTimer->start();
    centreOnScreen(this);
}

void ShowSplash(int intervalMs)
{
    if (!splashWindow())
        splashWindow() = new TfrmSplash(intervalMs);
    // Showing the window may run timers that are due, the splash's own among them when the
    // process was held up (stopped, or starved of time) since the window was made: then the
    // window is closed by the time it is shown.
    const QPointer<TfrmSplash> splash = splashWindow();
    splash->show();
    if (splash && splash->isVisible())
        splash->repaint();
}

void HideSplash()
{
    TfrmSplash *splash = splashWindow();
    if (!splash)
        return;
    // Forgotten first, so a second call, even before the window is gone, does nothing.
    splashWindow() = nullptr;
    splash->tmMainTimer->stop();
    splash->hide();
    splash->close();
}

TfrmSplash *CurrentSplash()
{
    return splashWindow();
}
