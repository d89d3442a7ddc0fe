/*
 * Decides once, at start, whether pages are drawn in software. It asks the shared OpenGL context
 * which renderer it runs on, unless the user already chose through Qt's environment variables.
 */
#include "web/PageDrawing.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>

namespace {

// The shared context's renderer's name, or nothing.
QByteArray sharedRendererName()
{
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        return {};
    // The context can answer glGetString only while it is current, so a surface of its own format
    // is made for it and released afterwards.
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    if (!surface.isValid() || !shared->makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(shared->functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    shared->doneCurrent();
    return renderer;
}

bool qtDrawingChosenByUser()
{
    // If any of these is set, Qt's scene backend was chosen outside the program.
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")
           || qEnvironmentVariableIsSet("QMLSCENE_DEVICE");
}

} // namespace

bool IsSoftwareRenderer(QByteArrayView renderer)
{
    // Mesa's CPU renderers: llvmpipe (the usual one), softpipe, and the old swrast, which names
    // itself "Software Rasterizer".
    static constexpr std::array<QByteArrayView, 4> names = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    // Matching is on lower-case substrings, so "LLVMPIPE" and "Software Rasterizer" both match.
    const QByteArray lower = renderer.toByteArray().toLower();
    for (QByteArrayView name : names)
        if (lower.contains(name))
            return true;
    return false;
}

bool SharedContextDrawsOnTheCpu()
{
    return IsSoftwareRenderer(sharedRendererName());
}

void ChoosePageDrawing()
{
    static bool chosen = false;
    if (chosen)
        return;
    // The flag is set before the checks, so later calls return at once whatever the first call
    // decided.
    chosen = true;
    if (qtDrawingChosenByUser())
        return;
    if (SharedContextDrawsOnTheCpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
