#include "PageEngineContexts.h"

#include <QApplication>
#include <QBackingStore>
#include <QChildEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

#include <private/qwidget_p.h>
#include <qpa/qplatformbackingstore.h>

// Qt's own entry for the context every other one shares, exported by Qt GUI though not in its
// public headers: the application object calls it when the attribute is set before it exists.
// This is the only place that uses it, and the only one that reaches into Qt's private widget
// state (below).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

QtMessageHandler messagesBeforeSharing = nullptr;

// Qt warns that the attribute belongs before the application object; here it comes later on
// purpose, with the context it would have made at start already in place. Only that warning is
// dropped.
void dropLateAttributeWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts"))
        && message.contains(QLatin1String("must be set before")))
        return;
    messagesBeforeSharing(type, context, message);
}

// The engine shows its pages in a widget drawn into a texture, which the window then composes
// with OpenGL. When such a widget first comes into a window that is already on the screen and
// draws without OpenGL, Qt destroys and makes again the window's native window, so that the whole
// window goes black for a moment and becomes another X window. Just before that, this gives the
// window's backing store the OpenGL composition and marks the window as composing through it;
// Qt then finds nothing to change and keeps the native window. The window's first context is
// made at that moment, not at start. Should no context come of it, Qt does as it did before.
class KeepWindowsForPageEngine : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            prepareWindowOf(static_cast<QChildEvent *>(event)->child());
        return QObject::eventFilter(watched, event);
    }

private:
    static void prepareWindowOf(QObject *child)
    {
        if (!child->isWidgetType())
            return;
        auto *widget = static_cast<QWidget *>(child);
        if (!QWidgetPrivate::get(widget)->textureChildSeen)
            return;
        QWidget *topLevel = widget->window();
        QWidgetPrivate *topLevelState = QWidgetPrivate::get(topLevel);
        QWindow *window = topLevel->windowHandle();
        // A window not made yet is made composing through OpenGL anyway.
        if (topLevelState->usesRhiFlush || !window || !window->handle()
            || window->surfaceType() != QSurface::RasterSurface || !topLevel->backingStore())
            return;
        QPlatformBackingStore *store = topLevel->backingStore()->handle();
        window->setSurfaceType(QSurface::OpenGLSurface);
        store->setRhiConfig(QPlatformBackingStoreRhiConfig(QPlatformBackingStoreRhiConfig::OpenGL));
        if (store->rhi())
            topLevelState->usesRhiFlush = true;
        else
            window->setSurfaceType(QSurface::RasterSurface);
    }
};

} // namespace

void ShareDrawingContextsForPageEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!QOpenGLContext::globalShareContext()) {
        // As the application object would make it: the default format, no surface of its own, and
        // handed over even when it could not be created (no OpenGL, as offscreen): the engine then
        // draws in software, while without any shared context it ends the program. It stays for
        // the whole run, since the engine's contexts share with it to the end.
        auto *context = new QOpenGLContext;
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();
        qt_gl_set_global_share_context(context);
    }
    messagesBeforeSharing = qInstallMessageHandler(dropLateAttributeWarning);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(messagesBeforeSharing);
    // Only on X, where it was tried; without a display (offscreen) no window is composed with
    // OpenGL.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        qApp->installEventFilter(new KeepWindowsForPageEngine(qApp));
}
