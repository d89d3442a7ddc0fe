#include "platform/KeyboardReturn.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Once the event under way is done; by then the window may have gone or have the keyboard.
void handKeyboardLater(const QPointer<QWidget> &next)
{
    QTimer::singleShot(0, next, [next] {
        if (next && next->isVisible() && QApplication::activeWindow() != next)
            next->activateWindow();
    });
}

} // namespace

KeyboardReturn::KeyboardReturn(QWidget *mainWindow) : QObject(mainWindow)
{
    qApp->installEventFilter(this);
}

KeyboardReturn::~KeyboardReturn()
{
    qApp->removeEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::PlatformSurface)
        return false;
    if (watched->isWindowType()) {
        if (type == QEvent::Show)
            nativeWindowShown(static_cast<QWindow *>(watched));
        return false;
    }
    if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (type == QEvent::PlatformSurface)
        nativeWindowMade(window, static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                                     == QPlatformSurfaceEvent::SurfaceCreated);
    else if (type == QEvent::Show || type == QEvent::Hide)
        modalShownOrHidden(window, type);
    return false;
}

void KeyboardReturn::modalShownOrHidden(QWidget *window, QEvent::Type type)
{
    if (!window->isModal())
        return;
    if (type == QEvent::Show) {
        m_heldBefore.insert(window, QApplication::activeWindow());
        return;
    }
    QWidget *before = m_heldBefore.take(window);
    // Another window of the program that has the keyboard keeps it.
    if (QApplication::activeWindow() && QApplication::activeWindow() != window)
        return;
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QPointer<QWidget> next;
    for (QWidget *candidate : {before, owner, static_cast<QWidget *>(parent())})
        if (!next && candidate && candidate != window && candidate->isVisible())
            next = candidate;
    if (next)
        handKeyboardLater(next);
}

// The toolkit replaces a window's native window by a new one while it holds the keyboard: the
// window takes the keyboard again once its new one is shown.
void KeyboardReturn::nativeWindowMade(QWidget *window, bool created)
{
    if (!created) {
        if (window->windowHandle() && window->windowHandle() == QGuiApplication::focusWindow()
            && !QCoreApplication::closingDown())
            m_heldWhileRemade = window;
        return;
    }
    if (window != m_heldWhileRemade)
        return;
    m_heldWhileRemade.clear();
    m_remade = window->windowHandle();
}

void KeyboardReturn::nativeWindowShown(QWindow *window)
{
    if (!m_remade || window != m_remade)
        return;
    m_remade.clear();
    // Once the showing is done; a window of the program that has the keyboard by then keeps it.
    const QPointer<QWindow> next = window;
    QTimer::singleShot(0, window, [next] {
        if (next && next->isVisible() && !QGuiApplication::focusWindow())
            next->requestActivate();
    });
}
