#include "PageEngineContexts.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own entry for the context every other one shares, exported by Qt GUI though not in its
// public headers: the application object calls it when the attribute is set before it exists.
// This is the only place that uses it.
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
}
