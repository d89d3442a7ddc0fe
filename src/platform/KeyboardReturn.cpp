#include "platform/KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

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
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || !window->isModal())
        return false;
    if (type == QEvent::Show) {
        m_heldBefore.insert(window, QApplication::activeWindow());
        return false;
    }
    QWidget *before = m_heldBefore.take(window);
    // Another window of the program that has the keyboard keeps it.
    if (QApplication::activeWindow() && QApplication::activeWindow() != window)
        return false;
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QPointer<QWidget> next;
    for (QWidget *candidate : {before, owner, static_cast<QWidget *>(parent())})
        if (!next && candidate && candidate != window && candidate->isVisible())
            next = candidate;
    if (!next)
        return false;
    // Once the dialog's hiding is done; by then the window may have gone or have the keyboard.
    QTimer::singleShot(0, next, [next] {
        if (next && next->isVisible() && QApplication::activeWindow() != next)
            next->activateWindow();
    });
    return false;
}
