#include "platform/WaitCursor.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

void SendToDisplayNow()
{
    // On X the requests wait in the connection's buffer; the connection's library is the one the
    // platform plugin loaded (looked up, not linked: other platforms have none).
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    using Flush = int (*)(xcb_connection_t *);
    static const Flush flush = [] {
        void *library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<Flush>(::dlsym(library, "xcb_flush")) : nullptr;
    }();
    if (flush)
        flush(x11->connection());
}
