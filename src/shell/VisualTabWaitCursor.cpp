#include "shell/VisualTabWaitCursor.h"

#include "platform/WaitCursor.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

VisualTabWaitCursor::VisualTabWaitCursor(QTabWidget *pages, int visualPage)
    : QObject(pages), m_pages(pages), m_visualPage(visualPage)
{
    pages->tabBar()->installEventFilter(this);
}

bool VisualTabWaitCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    const QTabBar *bar = m_pages->tabBar();
    if (watched != bar || press->button() != Qt::LeftButton || m_pages->currentIndex() == m_visualPage
        || bar->tabAt(press->position().toPoint()) != m_visualPage)
        return false;
    // Until the event loop turns again: by then the switch holds a wait cursor of its own while
    // it waits, or is done.
    auto cursor = std::make_shared<WaitCursor>();
    QTimer::singleShot(0, this, [cursor] { cursor->Release(); });
    return false;
}
