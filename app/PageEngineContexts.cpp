#include "PageEngineContexts.h"

#include <QApplication>
#include <QBackingStore>
#include <QChildEvent>
#include <QExposeEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <private/qwidget_p.h>
#include <qpa/qplatformbackingstore.h>

#include <algorithm>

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
        else if (event->type() == QEvent::Show && watched->isWidgetType()
                 && QWidgetPrivate::get(static_cast<QWidget *>(watched))->textureChildSeen)
            composeWhenOneShows(static_cast<QWidget *>(watched)->window());
        else if (event->type() == QEvent::Expose && watched->isWindowType())
            flushWhatIsUncovered(static_cast<QWindow *>(watched), static_cast<QExposeEvent *>(event));
        else if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()
                 && static_cast<QWidget *>(watched)->isWindow())
            flushRasterWhileNothingShows(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    static bool showsTextureWidget(QWidget *widget)
    {
        for (QObject *child : widget->children()) {
            if (!child->isWidgetType())
                continue;
            auto *childWidget = static_cast<QWidget *>(child);
            QWidgetPrivate *state = QWidgetPrivate::get(childWidget);
            if (childWidget->isWindow() || !state->textureChildSeen || childWidget->isHidden())
                continue;
            if (state->renderToTexture || showsTextureWidget(childWidget))
                return true;
        }
        return false;
    }

    // Once the engine's widget has been in a window, Qt composes every flush of the window with
    // OpenGL, which in software (llvmpipe) costs the CPU of a whole-window frame for each caret
    // blink or status change even with the engine's view hidden; it turns the composition on again
    // whenever such a widget comes into the window, also into a hidden part of it (the visual
    // editor's page prepared in its tab before it first shows). So the window decides just before
    // each repaint and flush: while no widget drawn into a texture shows, it flushes its raster
    // image as it did before.
    static void flushRasterWhileNothingShows(QWidget *topLevel)
    {
        QWidgetPrivate *state = QWidgetPrivate::get(topLevel);
        if (state->usesRhiFlush && state->textureChildSeen && !showsTextureWidget(topLevel))
            state->usesRhiFlush = false;
    }

    // When such a widget shows again, the window composes again, from a whole repaint, since the
    // composed image missed what was flushed meanwhile. Decided after the show is through, when
    // the widgets' states are final.
    static void composeWhenOneShows(QWidget *topLevel)
    {
        QPointer<QWidget> guarded(topLevel);
        QMetaObject::invokeMethod(
            qApp,
            [guarded] {
                if (!guarded || !guarded->windowHandle()
                    || guarded->windowHandle()->surfaceType() != QSurface::OpenGLSurface || !guarded->backingStore()
                    || !guarded->backingStore()->handle()->rhi())
                    return;
                QWidgetPrivate *state = QWidgetPrivate::get(guarded);
                if (state->usesRhiFlush || !showsTextureWidget(guarded))
                    return;
                state->usesRhiFlush = true;
                guarded->update();
            },
            Qt::QueuedConnection);
    }

    // Qt answers the X server's expose of a window that has held such a widget (what a closed
    // menu, dialog or tooltip uncovers) with a flush of no region, since a composed frame draws
    // the whole window anyway. While the window flushes its raster image, that draws nothing and
    // the closed menu's picture would stay on the screen; so the uncovered region is flushed from
    // the window's image here, just before Qt repaints whatever in it is out of date.
    static void flushWhatIsUncovered(QWindow *window, QExposeEvent *expose)
    {
        if (!window->isExposed())
            return;
        const QWidgetList topLevels = QApplication::topLevelWidgets();
        const auto found = std::find_if(topLevels.cbegin(), topLevels.cend(),
                                        [window](const QWidget *widget) { return widget->windowHandle() == window; });
        if (found == topLevels.cend())
            return;
        QWidget *topLevel = *found;
        const QWidgetPrivate *state = QWidgetPrivate::get(topLevel);
        if (!state->textureChildSeen || state->usesRhiFlush || !topLevel->backingStore())
            return;
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion uncovered = expose->region();
        QT_WARNING_POP
        if (!uncovered.isEmpty())
            topLevel->backingStore()->flush(uncovered, window);
    }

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

// As the application object would make it: the default format and no surface of its own. It is
// handed over even when it could not be created (no OpenGL, as offscreen): the engine then draws in
// software, while without any shared context it ends the program. It stays for the whole run,
// since the engine's contexts share with it to the end.
QOpenGLContext *makeSharedContext()
{
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    return context;
}

// Makes the shared context on its own thread and hands it to the window's thread, where it is
// used. Qt's GLX contexts may be made on any thread (Qt Quick makes its own on its render thread).
class SharedContextMaker : public QThread
{
public:
    explicit SharedContextMaker(QThread *user) : m_user(user) {}
    // The context, once the thread has finished.
    QOpenGLContext *context() const { return m_context; }

protected:
    void run() override
    {
        QOpenGLContext *context = makeSharedContext();
        context->moveToThread(m_user);
        m_context = context;
    }

private:
    QThread *const m_user;
    QOpenGLContext *m_context = nullptr;
};

SharedContextMaker *contextMaker = nullptr;
bool contextsShared = false;

} // namespace

bool ShareDrawingContextsWhenMade()
{
    if (contextsShared)
        return true;
    if (!contextMaker && !QOpenGLContext::globalShareContext()
        && QGuiApplication::platformName() == QLatin1String("xcb")) {
        contextMaker = new SharedContextMaker(qApp->thread());
        contextMaker->start();
    }
    if (contextMaker && !contextMaker->isFinished())
        return false;
    ShareDrawingContextsForPageEngine();
    return true;
}

void ShareDrawingContextsForPageEngine()
{
    if (contextsShared)
        return;
    contextsShared = true;
    if (!QOpenGLContext::globalShareContext()) {
        QOpenGLContext *context = nullptr;
        if (contextMaker) {
            contextMaker->wait();
            context = contextMaker->context();
            delete contextMaker;
            contextMaker = nullptr;
        } else {
            context = makeSharedContext();
        }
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
