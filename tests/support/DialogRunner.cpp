/*
 * Keeps the parent of WhenModal timers that are still waiting, and records the URLs handed to the
 * desktop for http, https and file while an OpenedUrls lives.
 */
#include "support/DialogRunner.h"

#include <QDesktopServices>

QObject &PendingModalActions()
{
    // A function-local static, so every caller shares one parent made on first use.
    static QObject holder;
    return holder;
}

void DropPendingModalActions()
{
    qDeleteAll(PendingModalActions().children());
}

OpenedUrls::OpenedUrls()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "record");
}

OpenedUrls::~OpenedUrls()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void OpenedUrls::record(const QUrl &url)
{
    urls << url.toString();
}
